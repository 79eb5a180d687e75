// An object's world position, worked out again only when it or one of its parents moved (or it
// is another object): a marker that follows a fixed thing deep in the scene, such as a bus stop,
// would otherwise walk the chain of parents' rotations every frame. Same arithmetic, same bits.
#pragma once

#include <cstdint>

#include "platform/engine/Object.h"

namespace eng {

class KeptPosition {
 public:
  Vec3 of(const Object& o) {
    if (&o != object_ || movedSince(o)) {
      object_ = &o;
      clock_ = Object::transformClock();
      position_ = o.position();
    }
    return position_;
  }

 private:
  // Every change of a transform or a parent stamps the object with the next tick of one clock,
  // and a new object at a freed one's address is stamped too.
  bool movedSince(const Object& o) const {
    for (const Object* p = &o; p; p = p->parent())
      if (p->transformStamp() > clock_) return true;
    return false;
  }

  const Object* object_ = nullptr;
  uint64_t clock_ = 0;
  Vec3 position_;
};

}  // namespace eng
