/*
 * Remembers a target by address and life token, so it can be asked about after the target is
 * freed.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/engine/Object.h"

namespace eng {

TweenTarget::TweenTarget(const Referable& target)
    : target_(&target), object_(dynamic_cast<const Object*>(&target)), life_(target.lifeToken()) {}

bool TweenTarget::gone() const {
  if (!target_) return false;
  if (life_.expired()) return true;
  return object_ && object_->destroyed();
}

// The life check matters because a new object may get the address of a freed one.
bool TweenTarget::is(const Referable& r) const { return target_ == &r && !life_.expired(); }

}  // namespace eng
