#include "engine/core/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Objects are created and destroyed on the main thread only.
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null id
  std::vector<uint32_t> free;
  size_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Object::Object() {
  Table& t = table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[index].object = this;
  id_ = ObjectId{index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  Table& t = table();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(id_.index);
  --t.live;
}

Object* Object::Resolve(ObjectId id) {
  if (id.index == 0) return nullptr;
  Table& t = table();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return table().live; }

}  // namespace Engine
