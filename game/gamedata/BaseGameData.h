#pragma once
// BaseGameData: the base of every object kept in a data file. A data class
// gives its stream form (class name, members, values) so that
// GameDataHandler<T> can write and read it; it also needs
//   static constexpr std::string_view TypeName;            // "SettingData"
//   static const Engine::Serial::NrbfClassSchema& Schema(); // what NrbfSchema() returns
// and a default constructor.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serial/NrbfTypes.h"

namespace Orlix::GameData::Loader {

class BaseGameData {
 public:
  // The library name written into data files unless the loader is told
  // otherwise (DataLoader::SetLibraryName).
  static constexpr std::string_view DefaultLibraryName =
      "MimicHeist, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

  BaseGameData() = default;
  virtual ~BaseGameData() = default;
  // A copy starts with no subscribers: the owning handler's subscription
  // belongs to the original object.
  BaseGameData(const BaseGameData&) {}
  BaseGameData& operator=(const BaseGameData&) { return *this; }

  // Raising it asks the owning handler to save (main thread). Not stored.
  Engine::Event<> OnSaveClick;

  virtual const Engine::Serial::NrbfClassSchema& NrbfSchema() const = 0;
  // One value per schema member, in schema order.
  virtual std::vector<Engine::Serial::NrbfValue> ToNrbf() const = 0;
  // Takes the values of an object that the reader checked against
  // NrbfSchema() (so every value has its member's type). A member the file
  // does not have keeps the value it has in this object.
  virtual void FromNrbf(const Engine::Serial::NrbfObject& object) = 0;
};

}  // namespace Orlix::GameData::Loader
