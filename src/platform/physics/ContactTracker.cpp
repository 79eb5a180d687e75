#include "platform/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/PhysicsBody.h"

namespace eng {

void ContactTracker::collect(btDispatcher& dispatcher) {
  current_.clear();
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    auto* x = static_cast<const PhysicsBody*>(m->getBody0()->getUserPointer());
    auto* y = static_cast<const PhysicsBody*>(m->getBody1()->getUserPointer());
    if (!x || !y || x->object == y->object) continue;
    if (x->serial > y->serial) std::swap(x, y);
    current_.push_back({x->serial, y->serial, x->object, y->object,
                        x->kind == PhysicsBody::Kind::Trigger || y->kind == PhysicsBody::Kind::Trigger});
  }
  std::sort(current_.begin(), current_.end(), before);
  current_.erase(std::unique(current_.begin(), current_.end(), same), current_.end());
}

void ContactTracker::forget(const PhysicsBody& body) {
  auto involved = [&](const Pair& p) { return p.a == body.serial || p.b == body.serial; };
  for (const Pair& p : previous_)
    if (involved(p)) forgotten_.push_back(p);
  previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involved), previous_.end());
}

void ContactTracker::deliver(Engine& engine) {
  // At most steps the same pairs touch as at the last one: nothing began or went missing, and
  // the pairs found are the ones to keep.
  if (forgotten_.empty() && std::equal(current_.begin(), current_.end(), previous_.begin(), previous_.end(), same)) {
    previous_.swap(current_);
    return;
  }
  std::vector<Pair> ended;
  ended.swap(forgotten_);
  std::vector<Pair> began;
  std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                      std::back_inserter(began), before);
  std::vector<Pair> gone;
  std::set_difference(previous_.begin(), previous_.end(), current_.begin(), current_.end(),
                      std::back_inserter(gone), before);
  for (Pair& p : gone) {
    if (p.missing) {
      ended.push_back(p);
    } else {
      p.missing = true;
      current_.push_back(p);
    }
  }
  std::sort(current_.begin(), current_.end(), before);
  previous_.swap(current_);

  // Hooks may hide or destroy objects (which calls forget); the lists above are our own, and
  // objects are freed only at the end of the frame.
  for (const Pair& p : ended) {
    Object* a = p.objectA.get();
    Object* b = p.objectB.get();
    if (p.trigger || !a || !b) continue;
    engine.sendContactEnd(*a, *b);
    engine.sendContactEnd(*b, *a);
  }
  // A pair whose object an earlier hook has hidden did not begin for anyone.
  auto bothShown = [](Object* a, Object* b) { return a && b && a->activeInHierarchy() && b->activeInHierarchy(); };
  for (const Pair& p : began) {
    Object* a = p.objectA.get();
    Object* b = p.objectB.get();
    if (!bothShown(a, b)) continue;
    if (p.trigger) {
      engine.sendTriggerEnter(*a, *b);
      if (bothShown(a, b)) engine.sendTriggerEnter(*b, *a);
    } else {
      engine.sendContactBegin(*a, *b);
      if (bothShown(a, b)) engine.sendContactBegin(*b, *a);
    }
  }
}

}  // namespace eng
