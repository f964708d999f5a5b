#pragma once
// Event<Args...>: a multicast callback list.
//  - Handlers run in subscription order; raising takes a snapshot of the list,
//    so handlers added or removed while raising take effect next time.
//  - An object's member is either subscribed or not: subscribing it twice does
//    nothing; unsubscribing compares object and member, so "replace A by B"
//    is Unsubscribe(A) + Subscribe(B). Unsubscribing an absent handler does nothing.
//  - A lambda subscription returns a token of its own for unsubscribing.
//  - Every handler is bound to a lifetime object (the subscriber itself when it
//    is an Object, else the owner given): once that object is destroyed the
//    handler is skipped and dropped.
//  - Raising allocates nothing once its snapshot buffer has grown (handlers
//    are shared with the snapshot, not copied), so an event raised in every
//    frame costs no allocation.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SnapshotBuffer.h"

namespace Engine {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Function = std::function<void(Args...)>;

  // Member of an Object: the object is its own lifetime key.
  template <class C>
    requires std::is_base_of_v<Object, C>
  void Subscribe(C* object, void (C::*member)(Args...)) {
    SubscribeMember(object, member, object);
  }

  // Member of a plain record that lives inside `lifetime`.
  template <class C>
  void Subscribe(C* record, void (C::*member)(Args...), const Object* lifetime) {
    SubscribeMember(record, member, lifetime);
  }

  template <class C>
  void Unsubscribe(C* object, void (C::*member)(Args...)) {
    Key key = MakeKey(object, member);
    for (size_t i = 0; i < handlers_.size(); ++i)
      if (handlers_[i].token == 0 && handlers_[i].key == key) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  // A lambda or free function; `lifetime` (optional) bounds it.
  EventToken Subscribe(Function fn, const Object* lifetime = nullptr) {
    EventToken token = ++nextToken_;
    handlers_.push_back(Handler{Key{}, lifetime ? lifetime->Id() : ObjectId{}, lifetime != nullptr,
                                std::make_shared<const Function>(std::move(fn)), token});
    return token;
  }

  void Unsubscribe(EventToken token) {
    for (size_t i = 0; i < handlers_.size(); ++i)
      if (handlers_[i].token == token) {
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  void Invoke(Args... args) {
    if (handlers_.empty()) return;
    bool sawDead = false;
    walk_.ForEach(handlers_, [&](const Handler& h) {
      if (h.bound && !Object::IsAlive(h.lifetime)) {
        sawDead = true;
        return;
      }
      (*h.fn)(args...);
    });
    if (sawDead) DropDead();
  }
  void operator()(Args... args) { Invoke(args...); }

  void Clear() { handlers_.clear(); }
  size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }

 private:
  struct Key {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    unsigned char member[2 * sizeof(void*)] = {};
    bool operator==(const Key& o) const {
      return object == o.object && type == o.type && std::memcmp(member, o.member, sizeof(member)) == 0;
    }
  };
  struct Handler {
    Key key;
    ObjectId lifetime;
    bool bound = false;
    std::shared_ptr<const Function> fn;  // shared with a raise's snapshot, which keeps it alive
    EventToken token = 0;  // 0 for member subscriptions
  };

  template <class C>
  static Key MakeKey(C* object, void (C::*member)(Args...)) {
    static_assert(sizeof(member) <= sizeof(Key::member), "member pointer larger than expected");
    Key k;
    k.object = object;
    k.type = &typeid(C);
    std::memcpy(k.member, &member, sizeof(member));
    return k;
  }

  template <class C>
  void SubscribeMember(C* object, void (C::*member)(Args...), const Object* lifetime) {
    if (!object) return;
    Key key = MakeKey(object, member);
    for (const Handler& h : handlers_)
      if (h.token == 0 && h.key == key) return;
    handlers_.push_back(Handler{key, lifetime ? lifetime->Id() : ObjectId{}, lifetime != nullptr,
                                std::make_shared<const Function>([object, member](Args... a) { (object->*member)(a...); }),
                                0});
  }

  void DropDead() {
    std::erase_if(handlers_, [](const Handler& h) { return h.bound && !Object::IsAlive(h.lifetime); });
  }

  std::vector<Handler> handlers_;
  SnapshotBuffer<Handler> walk_;
  EventToken nextToken_ = 0;
};

}  // namespace Engine
