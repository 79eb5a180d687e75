/*
 * Holds a single reason string shared by the whole program, which the label copies whenever it is
 * shown.
 */
#include "gameplay/FailReason.h"

#include "gameplay/LevelManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Text.h"

namespace gameplay {

namespace {
std::string g_reason;
}

void noteFailReason(const std::string& why) {
  const LevelManager* level = LevelManager::instance.get();
  // A second reason is dropped: "Time is up" after "You hit the barrier" changes nothing until
  // forgetFailReason() clears the string.
  if (level && level->canFail && g_reason.empty()) g_reason = why;
}

const std::string& failReason() { return g_reason; }

void forgetFailReason() { g_reason.clear(); }

}  // namespace gameplay

void FailReasonText::shown() {
  if (auto* text = object().get<eng::Text>()) text->text = gameplay::failReason();
}

ENG_REGISTER_TYPE(FailReasonText);

void FailReasonText::reflect(eng::TypeBuilder<FailReasonText>&) {}
