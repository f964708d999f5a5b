#pragma once
// The two commands every persisted-data holder answers: the preference-backed
// values and the data-file handlers.

namespace Orlix::GameData {

class IDataEditorCommand {
 public:
  virtual ~IDataEditorCommand() = default;
  // Re-reads the stored data into the holder's cached value.
  virtual void Reload() = 0;
  // Writes the cached value to storage.
  virtual void Save() = 0;
};

}  // namespace Orlix::GameData
