#pragma once
// BaseGenericPlayerPrefsHandler<T>: a value of type T kept under one store key,
// with a default for an absent key.
//
// Contract:
//  - Building a handler loads it: IsFirstInit() says whether the key was
//    absent, Value() is the stored value or the default. Nothing is written:
//    an absent key stays absent until the first effective write or Save().
//  - Value() reads the cache and never touches the store.
//  - AssignValue(v) writes through only when v differs from the cache (by T's
//    three-way comparison), then logs "<key> save value <v>!" in yellow, but
//    only when the store saved it (inside a preference batch: once the batch
//    is saved). A value the store refuses (NaN) leaves the
//    cache with the last accepted value; a value the store could not write
//    (full disk, read-only store) holds in the cache for this run, unlogged.
//    Assigning the value already held costs one comparison.
//  - Reload() assigns the stored value by the same rule; Save() writes the
//    cache unconditionally and logs nothing.
//  - Two handlers on one key are independent caches of the same entry.
//
// Construction order, as C++ allows it: the generic constructor sets the type
// code (warning for a type the store lacks), the key, the default and
// IsFirstInit; the concrete constructor then calls LoadValue(), because the
// concrete GetValue() cannot be reached while the generic part is built.
//
// Main thread only.
#include <cmath>
#include <compare>
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/math/Color.h"
#include "engine/platform/Preferences.h"
#include "game/common/DebugX.h"
#include "game/common/TextForm.h"
#include "game/gamedata/BasePlayerPrefsHandler.h"

namespace Orlix::GameData::PPSave {

template <class T>
  requires std::three_way_comparable<T>
class BaseGenericPlayerPrefsHandler : public BasePlayerPrefsHandler {
 public:
  // True when the key was absent from the store when this handler was built.
  bool IsFirstInit() const { return isFirstInit_; }

  const T& Value() const { return _lastValue; }
  // Value (write); the natural name SetValue is the store write below.
  void AssignValue(const T& newValue) {
    if (SameValue(newValue, _lastValue)) return;
    SetResult result = SetValue(newValue);
    if (result == SetResult::Refused) return;
    _lastValue = newValue;
    if (result == SetResult::Saved) {
      DebugX::ColorMessage(PlayerPrefName() + " save value " + TextForm::Of(newValue) + "!", Engine::Color::Yellow());
    } else if (result == SetResult::Batched) {
      // Said once the batch is in the file, never before.
      Engine::Platform::Preferences::Installed()->AfterBatch(
          [line = PlayerPrefName() + " save value " + TextForm::Of(newValue) + "!"](SetResult batch) {
            if (batch == SetResult::Saved) DebugX::ColorMessage(line, Engine::Color::Yellow());
          });
    }
  }

  void Reload() override { AssignValue(GetValue()); }
  void Save() override { SetValue(_lastValue); }

  // Optional; the handler's own operations never call it.
  std::function<T(T)> DrawFunc;

 protected:
  BaseGenericPlayerPrefsHandler(std::string playerPrefName, T defaultValue) : _defaultValue(std::move(defaultValue)) {
    InitTypeCode<T>();
    SetPlayerPrefName(std::move(playerPrefName));
    isFirstInit_ = !Engine::Platform::Preferences::HasKey(PlayerPrefName());
  }

  // The last construction step; each concrete constructor calls it.
  void LoadValue() { _lastValue = GetValue(); }

  // Reads the key, with _defaultValue for an absent key.
  virtual T GetValue() = 0;
  using SetResult = Engine::Platform::PreferenceStore::SetResult;
  // Writes the key; what the store made of it.
  virtual SetResult SetValue(T newValue) = 0;

  T _defaultValue;
  T _lastValue{};

 private:
  // Equal by three-way comparison; two NaNs count as equal, as the stored
  // value is then unchanged.
  static bool SameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(a) && std::isnan(b)) return true;
    }
    return (a <=> b) == 0;
  }

  bool isFirstInit_ = false;
};

}  // namespace Orlix::GameData::PPSave
