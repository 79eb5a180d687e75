// A level's result and the player's best: the time from the start to the last stop, and how
// smoothly the bus came into its stops (100 % rolling in at walking pace or slower, 0 % at
// 36 km/h or more, averaged over the stops). When the clear pays out, the result is shown on
// the clear panel beside the best so far, and a better time (or the same time more smoothly)
// is stored under "BestTime.<mode>.<level>" and "BestSmooth.<mode>.<level>".
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

namespace gameplay {

// 0..100 for a stop entered at `speed` m/s.
int smoothness(float speed);

}  // namespace gameplay

class LevelRecord : public eng::Component {
 public:
  static inline eng::Ref<LevelRecord> instance;
  eng::Ref<eng::Text> resultText;  // on the clear panel: this run
  eng::Ref<eng::Text> bestText;    // and the best before it, or "New best!"

  void created() override;
  void firstFrame() override;
  void frame() override;
  // The bus has entered a stop at `speed` m/s.
  void stopEntered(float speed);

  static void reflect(eng::TypeBuilder<LevelRecord>& t);

 private:
  void finish();
  double startedAt_ = 0;
  double finishedAt_ = -1;
  int smoothSum_ = 0;
  int stops_ = 0;
  bool written_ = false;
};
