// Bullet's collision dispatcher, sparing the narrowphase of a trigger pair once it has settled:
// its two objects stand where they stood, and working the pair out again left its contacts as
// they were.
//
// A pair with a trigger in it is never solved (nor is any pair without a dynamic body, which the
// collision groups keep apart anyway): all anyone reads of it is whether its manifold holds
// contacts. Bullet works it out again every step all the same, and a bus halted at a stop
// sits in the stop's volume for seconds. The narrowphase is a function of the two poses and
// shapes and of the contacts it starts from; when a run on the same poses gave back the very
// contacts it started from, every further run on them would too, so it is left out until
// something moves. Shapes are never changed in place: a body with a new shape leaves the world,
// and its pairs end.
#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class TriggerPairDispatcher : public btCollisionDispatcher {
 public:
  explicit TriggerPairDispatcher(btCollisionConfiguration* config);

  void freeCollisionAlgorithm(void* ptr) override;

  // Runs of a trigger pair's narrowphase left out, since the dispatcher was made.
  uint64_t sparedRuns() const { return spared_; }

 private:
  struct Contacts {
    std::vector<std::pair<const btPersistentManifold*, int>> manifolds;  // with their numbers of points
    std::vector<btScalar> points;                                       // bit for bit
    void read(btCollisionAlgorithm& algorithm, btManifoldArray& scratch);
    bool operator==(const Contacts& o) const;
  };
  // A trigger pair's last narrowphase run: what it ran on and the contacts it left.
  struct LastRun {
    const btCollisionObject* objects[2];
    const btCollisionShape* shapes[2];
    btTransform poses[2];
    Contacts contacts;
    bool settled = false;  // the run before was on the same poses and left the same contacts
  };

  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool sameInput(const LastRun& last, const btBroadphasePair& pair);
  void ran(btBroadphasePair& pair);

  // By the pair's algorithm, which lives as long as the pair and is freed through us.
  std::unordered_map<const void*, LastRun> lastRuns_;
  btManifoldArray scratch_;
  Contacts contacts_;
  uint64_t spared_ = 0;
};

}  // namespace eng
