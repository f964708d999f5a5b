#pragma once
// DisposableEvent: an event whose subscribers are called once and dropped.
// Invoke() calls the current subscribers in subscription order, then drops
// every subscriber, including any added while it ran (those are not called
// by that invocation). Subscribing works as on Engine::Event: a member of an
// Object is bound to it, a function may be bound to a lifetime object.
#include <functional>

#include "engine/core/Event.h"

namespace Orlix::Types {

class DisposableEvent {
 public:
  using Action = std::function<void()>;

  template <class C>
  void Subscribe(C* object, void (C::*member)()) {
    _event.Subscribe(object, member);
  }
  // A member of a plain record that lives inside `lifetime`.
  template <class C>
  void Subscribe(C* record, void (C::*member)(), const Engine::Object* lifetime) {
    _event.Subscribe(record, member, lifetime);
  }
  template <class C>
  void Unsubscribe(C* object, void (C::*member)()) {
    _event.Unsubscribe(object, member);
  }
  Engine::EventToken Subscribe(Action action, const Engine::Object* lifetime = nullptr) {
    return _event.Subscribe(std::move(action), lifetime);
  }
  void Unsubscribe(Engine::EventToken token) { _event.Unsubscribe(token); }

  // The same as Subscribe(action, lifetime).
  Engine::EventToken OnInvoke(Action action, const Engine::Object* lifetime = nullptr);
  void Invoke();

  size_t SubscriberCount() const { return _event.Count(); }

 private:
  Engine::Event<> _event;
};

}  // namespace Orlix::Types
