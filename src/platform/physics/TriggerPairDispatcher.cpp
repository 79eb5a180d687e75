/*
 * Decides for each overlapping pair whether its narrowphase has to run. Pairs that need a response
 * go straight to Bullet's default callback. For the others, the objects, shapes, poses and
 * contacts of the last run are kept under the pair's algorithm, and a pair that has settled is
 * skipped while its input stays the same. After a run, ran() compares the new contacts with the
 * stored ones and then replaces them.
 */
#include "platform/physics/TriggerPairDispatcher.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cstring>
#include <utility>

#include "platform/physics/BulletConvert.h"

namespace eng {

namespace {

const btCollisionObject* objectOf(const btBroadphaseProxy* proxy) {
  return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

// The fourth float of a btVector3 is left out: it holds no coordinate and could differ between
// equal points.
void append(std::vector<btScalar>& out, const btVector3& v) { out.insert(out.end(), v.m_floats, v.m_floats + 3); }

}  // namespace

// Everything of a pair's contacts that its next narrowphase run starts from: its manifolds, in
// their order, and their points.
void TriggerPairDispatcher::Contacts::read(btCollisionAlgorithm& algorithm, btManifoldArray& scratch) {
  manifolds.clear();
  points.clear();
  // The array is emptied first because getAllContactManifolds() appends to it.
  scratch.resize(0);
  algorithm.getAllContactManifolds(scratch);
  for (int m = 0; m < scratch.size(); ++m) {
    const btPersistentManifold& manifold = *scratch[m];
    manifolds.emplace_back(&manifold, manifold.getNumContacts());
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold.getContactPoint(i);
      append(points, p.m_localPointA);
      append(points, p.m_localPointB);
      append(points, p.m_positionWorldOnA);
      append(points, p.m_positionWorldOnB);
      append(points, p.m_normalWorldOnB);
      points.push_back(p.m_distance1);
    }
  }
}

// Compares bits, not values, so 0 and -0 count as different. That can only cost an extra run,
// never spare one wrongly.
bool TriggerPairDispatcher::Contacts::operator==(const Contacts& o) const {
  return manifolds == o.manifolds && points.size() == o.points.size() &&
         std::memcmp(points.data(), o.points.data(), points.size() * sizeof(btScalar)) == 0;
}

TriggerPairDispatcher::TriggerPairDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
  setNearCallback(&TriggerPairDispatcher::nearCallback);
}

void TriggerPairDispatcher::freeCollisionAlgorithm(void* ptr) {
  // The entry must go with the algorithm: a later pair's algorithm may get the same address and
  // would otherwise find the old pair's run.
  lastRuns_.erase(ptr);
  btCollisionDispatcher::freeCollisionAlgorithm(ptr);
}

void TriggerPairDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                         const btDispatcherInfo& info) {
  auto& self = static_cast<TriggerPairDispatcher&>(dispatcher);
  const btCollisionObject* a = objectOf(pair.m_pProxy0);
  const btCollisionObject* b = objectOf(pair.m_pProxy1);
  // Pairs that are solved run as Bullet runs them: the solver reads and writes their contacts.
  if (self.needsResponse(a, b)) {
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  if (pair.m_algorithm) {
    const auto at = self.lastRuns_.find(pair.m_algorithm);
    if (at != self.lastRuns_.end() && at->second.settled && sameInput(at->second, pair)) {
      ++self.spared_;
      return;
    }
  }
  // Bullet leaves the pair alone while neither object is awake; then nothing ran.
  const bool runs = self.needsCollision(a, b);
  defaultNearCallback(pair, dispatcher, info);
  if (runs) self.ran(pair);
}

bool TriggerPairDispatcher::sameInput(const LastRun& last, const btBroadphasePair& pair) {
  const btBroadphaseProxy* proxies[2] = {pair.m_pProxy0, pair.m_pProxy1};
  for (int i = 0; i < 2; ++i) {
    const btCollisionObject* o = objectOf(proxies[i]);
    if (o != last.objects[i] || o->getCollisionShape() != last.shapes[i] ||
        !samePoseBits(o->getWorldTransform(), last.poses[i]))
      return false;
  }
  return true;
}

void TriggerPairDispatcher::ran(btBroadphasePair& pair) {
  if (!pair.m_algorithm) return;
  contacts_.read(*pair.m_algorithm, scratch_);
  auto [at, added] = lastRuns_.try_emplace(pair.m_algorithm);
  LastRun& last = at->second;
  // Worked out before the stored run is overwritten below. For a pair at rest, the first run only
  // adds the entry; if the second gives the same contacts it sets settled, and the third step is
  // the first one spared. A move makes sameInput() false, so the pair runs again and has to settle
  // anew.
  last.settled = !added && sameInput(last, pair) && last.contacts == contacts_;
  std::swap(last.contacts, contacts_);
  const btBroadphaseProxy* proxies[2] = {pair.m_pProxy0, pair.m_pProxy1};
  for (int i = 0; i < 2; ++i) {
    const btCollisionObject* o = objectOf(proxies[i]);
    last.objects[i] = o;
    last.shapes[i] = o->getCollisionShape();
    last.poses[i] = o->getWorldTransform();
  }
}

}  // namespace eng
