// Why the level failed, in the player's words, for the fail panel: whoever fails the level
// notes the reason just before calling LevelFailed; the first reason of a level stands.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

namespace gameplay {

inline constexpr const char* kHitTheBarrier = "You hit the barrier";
inline constexpr const char* kTimeIsUp = "Time is up";

// Kept only while the level can still fail and no reason is noted yet.
void noteFailReason(const std::string& why);
const std::string& failReason();
void forgetFailReason();  // a new level's run has no reason yet

}  // namespace gameplay

// On the fail panel's reason label: writes the reason each time the panel comes up.
class FailReasonText : public eng::Component {
 public:
  void shown() override;
  static void reflect(eng::TypeBuilder<FailReasonText>& t);
};
