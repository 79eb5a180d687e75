// Contact and trigger pairs from one physics step to the next. After a step the pairs are read
// from Bullet's contact manifolds (Bullet can report the same pair more than once, so they are
// sorted and made unique), compared with the previous step's, and delivered to the components
// of both objects: contact ends first, then contact begins and trigger entries.
//
// Bullet now and then drops a compound body's manifold for a single step and rebuilds it at
// the next, though nothing moved apart. So a pair that goes missing ends only when it is still
// missing one step later; a pair that is back by then never ended.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"

class btDispatcher;

namespace eng {

class Engine;
class Object;
struct PhysicsBody;

class ContactTracker {
 public:
  void collect(btDispatcher& dispatcher);
  void deliver(Engine& engine);
  // The body left the world: its pairs are over, and the objects still there hear of it at the
  // next delivery.
  void forget(const PhysicsBody& body);

 private:
  struct Pair {
    uint64_t a = 0, b = 0;  // body serials, a < b
    Ref<Object> objectA, objectB;
    bool trigger = false;   // one of the two is a trigger volume
    bool missing = false;   // not found at the last step: ends if not found at this one
  };
  static bool before(const Pair& x, const Pair& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); }
  static bool same(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }

  std::vector<Pair> previous_;  // touching after the last delivered step (or missing once)
  std::vector<Pair> current_;
  std::vector<Pair> forgotten_;
};

}  // namespace eng
