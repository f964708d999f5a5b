#include "game/common/DisposableEvent.h"

namespace Orlix::Types {

Engine::EventToken DisposableEvent::OnInvoke(Action action, const Engine::Object* lifetime) {
  return Subscribe(std::move(action), lifetime);
}

void DisposableEvent::Invoke() {
  // Event::Invoke runs a snapshot, so subscribers added meanwhile wait in the
  // list and go with the rest here.
  _event.Invoke();
  _event.Clear();
}

}  // namespace Orlix::Types
