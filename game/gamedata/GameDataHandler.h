#pragma once
// GameDataHandler<T>: one data file and the object loaded from it.
//
// Lifetime and threads: create, use and destroy it on the main thread.
// `Value()` is shared by every reader; changes reach the disk on the next
// Save(). Save() takes a snapshot of the value at the call and writes it on
// a worker thread; the caller never waits. Saves of one file never overlap
// and the file ends with the last snapshot taken. Each Save() is answered
// ("{0} saved!" or the error) on the main thread, at AnswerSaves() (the
// loader calls it at a fixed point of every frame), WaitForPendingSave() or
// destruction. Destroying the handler waits for a save that is still running
// or waiting, for a bounded time (BackgroundWriter).
//
// Loading: a missing file gives the default object (and writes it). A file
// that is not a stream of T (damaged, truncated, another class, too large)
// is logged, kept as FilePath() + ".bad", and replaced by the default object,
// which is written at once. An unreadable file (no permission, or a folder,
// pipe, device or link in its place) is logged and the default object is
// used without writing.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/serial/NrbfWriter.h"
#include "game/common/DebugX.h"
#include "game/gamedata/BaseGameData.h"
#include "game/gamedata/GameDataFile.h"
#include "game/gamedata/IDataEditorCommand.h"

namespace Orlix::GameData::Loader {

template <class T>
  requires std::is_base_of_v<BaseGameData, T>
class GameDataHandler : public IDataEditorCommand {
 public:
  // Loads at once. Throws std::invalid_argument when `defaultValue` is null.
  // `libraryName` is written into the stream's library record.
  GameDataHandler(std::string filePath, std::shared_ptr<T> defaultValue,
                  std::string libraryName = std::string(BaseGameData::DefaultLibraryName))
      : filePath_(std::move(filePath)), libraryName_(std::move(libraryName)), file_(filePath_) {
    if (!defaultValue)
      throw std::invalid_argument("Значение по умолчанию не может быть NULL! " + std::string(T::TypeName));
    _defaultValue = std::move(defaultValue);
    Reload();
  }

  // The file's writer finishes (and answers) the last save, for a bounded time.
  ~GameDataHandler() override { Unsubscribe(); }

  GameDataHandler(const GameDataHandler&) = delete;
  GameDataHandler& operator=(const GameDataHandler&) = delete;

  // The loaded object; never null after construction.
  const std::shared_ptr<T>& Value() const { return value_; }
  const std::string& FilePath() const { return filePath_; }
  const std::string& LibraryName() const { return libraryName_; }

  // "GameDataHandler<SettingData>": the name in this handler's log lines.
  static std::string TypeName() { return "GameDataHandler<" + std::string(T::TypeName) + ">"; }

  void Reload() override {
    DebugX::ColorMessage(TypeName() + " loaded!", Engine::Color::Yellow());
    GameDataFile::LoadResult loaded = file_.Load(T::Schema());
    switch (loaded.status) {
      case GameDataFile::LoadStatus::Ok: {
        auto value = std::make_shared<T>();
        value->FromNrbf(loaded.object);
        Adopt(std::move(value));
        return;
      }
      case GameDataFile::LoadStatus::Missing:
        Adopt(_defaultValue);
        Save();
        return;
      case GameDataFile::LoadStatus::Corrupt: RecoverFromCorruptFile(loaded.problem); return;
      case GameDataFile::LoadStatus::NotAFile:
        Engine::Log::Error(TypeName() + ": " + loaded.problem + "; using the defaults");
        Adopt(_defaultValue);
        return;
      case GameDataFile::LoadStatus::Unreadable:
        Engine::Log::Error(TypeName() + ": cannot read \"" + filePath_ + "\" (" + loaded.problem +
                           "); using the defaults." +
                           (loaded.permissionDenied ? " Check the file's permissions." : ""));
        Adopt(_defaultValue);
        return;
    }
  }

  void Save() override {
    if (!value_) return;
    // The snapshot is taken here, on the caller's thread, so later changes to
    // the value cannot tear the write.
    file_.Write(Engine::Serial::NrbfWriter::Write(T::Schema(), libraryName_, value_->ToNrbf()), TypeName());
  }

  // Answers the saves made so far (main thread, once per frame): see
  // GameDataFile::AnswerSaves.
  void AnswerSaves() { file_.AnswerSaves(); }
  // Blocks until the last Save() is on disk and answers it (shutdown, tests).
  void WaitForPendingSave() { file_.WaitUntilIdle(); }
  // Like WaitForPendingSave, for a bounded time (GameDataFile::Flush): the
  // app is going to the background.
  bool FlushSaves() { return file_.Flush(); }

 private:
  void RecoverFromCorruptFile(const std::string& problem) {
    bool kept = file_.KeepAsBad();
    Engine::Log::Warning(TypeName() + ": \"" + filePath_ + "\" is not a valid " + std::string(T::TypeName) +
                         " file (" + problem + "); " +
                         (kept ? "kept it as \"" + GameDataFile::BadPathOf(filePath_) + "\" and " : "") +
                         "went back to the defaults");
    Adopt(_defaultValue);
    Save();
  }

  // Makes `value` the loaded object; the save request of the object moves
  // with it, so a reloaded object still asks this handler to save.
  void Adopt(std::shared_ptr<T> value) {
    Unsubscribe();
    value_ = std::move(value);
    saveToken_ = value_->OnSaveClick.Subscribe([this] { Save(); });
  }

  void Unsubscribe() {
    if (value_ && saveToken_) value_->OnSaveClick.Unsubscribe(saveToken_);
    saveToken_ = 0;
  }

  std::shared_ptr<T> value_;
  std::string filePath_;
  std::shared_ptr<T> _defaultValue;
  std::string libraryName_;
  GameDataFile file_;
  Engine::EventToken saveToken_ = 0;
};

}  // namespace Orlix::GameData::Loader
