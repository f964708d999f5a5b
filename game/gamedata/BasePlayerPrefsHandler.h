#pragma once
// BasePlayerPrefsHandler: what every preference-backed value shares, its store
// key and the store type its value maps to.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "game/gamedata/IDataEditorCommand.h"
#include "game/gamedata/TypeCode.h"

namespace Orlix::GameData::PPSave {

class BasePlayerPrefsHandler : public IDataEditorCommand {
 public:
  // The store key.
  const std::string& PlayerPrefName() const { return playerPrefName_; }
  // The store type of the value (NotRegister for a type the store lacks).
  ::Orlix::GameData::PPSave::TypeCode TypeCode() const { return typeCode_; }

  void Reload() override = 0;
  void Save() override = 0;

 protected:
  void SetPlayerPrefName(std::string name) { playerPrefName_ = std::move(name); }

  // Sets TypeCode from T, then warns when T has no store type.
  template <class T>
  void InitTypeCode() {
    typeCode_ = GetTypeCode<T>();
    CheckValidType(TypeName<T>());
  }

 private:
  template <class T>
  static ::Orlix::GameData::PPSave::TypeCode GetTypeCode() {
    using Code = ::Orlix::GameData::PPSave::TypeCode;
    if constexpr (std::is_same_v<T, bool>) return Code::Bool;
    else if constexpr (std::is_same_v<T, std::string>) return Code::String;
    else if constexpr (std::is_same_v<T, float>) return Code::Float;
    else if constexpr (std::is_same_v<T, int32_t>) return Code::Int;
    else return Code::NotRegister;
  }
  template <class T>
  static std::string TypeName() {
    return DemangledName(typeid(T).name());
  }
  static std::string DemangledName(const char* mangled);
  // Logs the wrong-type warning when TypeCode is NotRegister.
  void CheckValidType(const std::string& type) const;

  std::string playerPrefName_;
  ::Orlix::GameData::PPSave::TypeCode typeCode_ = ::Orlix::GameData::PPSave::TypeCode::NotRegister;
};

}  // namespace Orlix::GameData::PPSave
