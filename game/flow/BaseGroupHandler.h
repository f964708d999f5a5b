#pragma once
// BaseGroupHandler<T>: walks one group of templates (levels or mechanics).
// It instantiates the template at the persisted index under its parent,
// unloads the live instance, advances the index when an element is done, and
// signals once when the group is finished and once when an element of a
// finished group is requested. T is the component on the templates' roots.
//
// The index lives in the preference store under the handler's key, so the
// walk survives restarts. An index outside the group (the content shrank) is
// reported and the walk starts the group again. An element that cannot be
// played (unset, or its template fails to load: templates may load on first
// use) is reported and skipped: the index moves on to the next that loads,
// past the group's end to its start; a group with none spawns nothing.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/common/DebugX.h"
#include "game/gamedata/IntPlayerPrefsHandler.h"

namespace Game::LifeCycle::Group {

template <class T>
class BaseGroupHandler {
 public:
  virtual ~BaseGroupHandler() = default;
  BaseGroupHandler(const BaseGroupHandler&) = delete;
  BaseGroupHandler& operator=(const BaseGroupHandler&) = delete;

  // Raised at most once per handler: the subscribers are cleared after raising.
  Engine::Event<> OnCompleteGroup;
  Engine::Event<> OnRequestNextGroup;

  bool IsFirstLoad() const { return isFirstLoad_; }
  bool IsGroupComplete() const { return isGroupComplete_; }
  T* CurrentElement() const { return currentElement_.Get(); }
  int ElementsCount() const { return static_cast<int>(_elements.size()); }
  int CurrentElementIndex() const { return _currentNumberDataHandler->Value(); }

  // Brings up the element at the index (unloading the live one first when
  // asked), or, for a finished group, raises OnRequestNextGroup once.
  void LoadNextElement(bool unloadCurrentElement) {
    if (unloadCurrentElement) CheckAndUnloadCurrentElement();
    if (!isGroupComplete_) {
      currentElement_ = Spawn();
      return;
    }
    RaiseOnce(OnRequestNextGroup);
  }

  // Unloads the live instance; returns it (already scheduled for destruction),
  // or null when there was none.
  T* CheckAndUnloadCurrentElement() {
    T* current = currentElement_.Get();
    if (!current) return nullptr;
    OnLoadNextElement(current);
    currentElement_ = nullptr;
    return current;
  }

  // The current element is done; with changeElementNumber the index moves on
  // (at the last element: back to 0, the group is finished).
  void Complete(bool changeElementNumber) {
    if (!changeElementNumber) return;
    int index = _currentNumberDataHandler->Value();
    if (index + 1 >= ElementsCount()) {
      _currentNumberDataHandler->AssignValue(0);
      _currentNumberDataHandler->Save();
      RaiseOnce(OnCompleteGroup);
      isGroupComplete_ = true;
      return;
    }
    _currentNumberDataHandler->AssignValue(index + 1);
    _currentNumberDataHandler->Save();
  }

 protected:
  BaseGroupHandler(std::string pP_GroupName, Engine::Transform* spawnedMechanicParent,
                   std::vector<Engine::TemplateRef<T>> elements)
      : _spawnedParent(spawnedMechanicParent), _elements(std::move(elements)) {
    _currentNumberDataHandler =
        std::make_unique<Orlix::GameData::PPSave::IntPlayerPrefsHandler>(std::move(pP_GroupName), 0);
    isFirstLoad_ = _currentNumberDataHandler->IsFirstInit();
  }

  // Unloads the given live instance.
  virtual void OnLoadNextElement(T* currentElement) = 0;
  // An element was instantiated in `milliseconds` (its creation hooks included).
  virtual void OnSpawned(T& /*element*/, double /*milliseconds*/) {}

 private:
  T* Spawn() {
    int index = _currentNumberDataHandler->Value();
    if (_elements.empty()) {
      DebugX::ColorMessage("GROUP " + _currentNumberDataHandler->PlayerPrefName() + " HAS NO ELEMENTS", DebugX::ErrorColor);
      return nullptr;
    }
    if (index < 0 || index >= ElementsCount()) {
      DebugX::ColorMessage("GROUP INDEX " + std::to_string(index) + " OUT OF RANGE FOR " +
                               _currentNumberDataHandler->PlayerPrefName() + ", STARTING THE GROUP AGAIN",
                           DebugX::ErrorColor);
      _currentNumberDataHandler->AssignValue(0);
      _currentNumberDataHandler->Save();
      index = 0;
    }
    // The load of a template on its first use counts with its instantiation.
    const auto start = std::chrono::steady_clock::now();
    const int playable = FirstPlayableFrom(index);
    if (playable < 0) {
      DebugX::ColorMessage("GROUP " + _currentNumberDataHandler->PlayerPrefName() + " HAS NO ELEMENT THAT LOADS",
                           DebugX::ErrorColor);
      return nullptr;
    }
    if (playable != index) {
      _currentNumberDataHandler->AssignValue(playable);
      _currentNumberDataHandler->Save();
    }
    T* spawned = _elements[static_cast<size_t>(playable)].Instantiate(_spawnedParent.Get());
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (spawned) OnSpawned(*spawned, took.count());
    return spawned;
  }

  // The first index from `index` on (wrapping) whose template is there,
  // loading it; -1 when none is. Each one passed over is reported.
  int FirstPlayableFrom(int index) const {
    const int count = ElementsCount();
    for (int step = 0; step < count; ++step) {
      const int at = (index + step) % count;
      if (_elements[static_cast<size_t>(at)].Get()) return at;
      const std::string& path = _elements[static_cast<size_t>(at)].path;
      DebugX::ColorMessage("GROUP " + _currentNumberDataHandler->PlayerPrefName() + " ELEMENT " + std::to_string(at) +
                               (path.empty() ? " IS NOT SET" : " (" + path + ") DOES NOT LOAD") + ", SKIPPED",
                           DebugX::ErrorColor);
    }
    return -1;
  }

  static void RaiseOnce(Engine::Event<>& ev) {
    ev.Invoke();
    ev.Clear();
  }

  Engine::Ref<Engine::Transform> _spawnedParent;
  std::vector<Engine::TemplateRef<T>> _elements;
  std::unique_ptr<Orlix::GameData::PPSave::IntPlayerPrefsHandler> _currentNumberDataHandler;
  Engine::Ref<T> currentElement_;
  bool isFirstLoad_ = false;
  bool isGroupComplete_ = false;
};

}  // namespace Game::LifeCycle::Group
