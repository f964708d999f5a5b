#pragma once
// IDataEditorCommand: the two commands every persisted-data holder answers
// (the preference handlers and the data-file handlers).

namespace Orlix::GameData {

class IDataEditorCommand {
 public:
  virtual ~IDataEditorCommand() = default;
  // Re-reads the stored value into the holder.
  virtual void Reload() = 0;
  // Writes the holder's value to its storage.
  virtual void Save() = 0;
};

}  // namespace Orlix::GameData
