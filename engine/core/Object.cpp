#include "engine/core/Object.h"

#include <vector>

namespace Engine {

// Objects are created and destroyed on the main thread only.
struct Object::IdTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null id
  std::vector<uint32_t> free;
  size_t live = 0;
};

Object::IdTable& Object::Ids() {
  static IdTable t;
  return t;
}

Object::Object() {
  IdTable& t = Ids();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
    slots_ = t.slots.data();
    slotCount_ = static_cast<uint32_t>(t.slots.size());
  }
  t.slots[index].object = this;
  id_ = ObjectId{index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  IdTable& t = Ids();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
  --t.live;
}

size_t Object::LiveCount() { return Ids().live; }

}  // namespace Engine
