// What a tween animates, held weakly: the tween ends quietly once the target is gone.
#pragma once

#include <memory>

#include "platform/engine/Ref.h"

namespace eng {

class Object;

class TweenTarget {
 public:
  TweenTarget() = default;  // no target: a delayed call that only the caller's code depends on
  explicit TweenTarget(const Referable& target);

  // Freed, or (for a scene object) destroyed this frame and about to be freed.
  bool gone() const;
  bool is(const Referable& r) const;

 private:
  const Referable* target_ = nullptr;
  const Object* object_ = nullptr;  // set when the target is a scene object
  std::weak_ptr<LifeToken> life_;
};

}  // namespace eng
