// Tweens of scene-object transforms and of any value reachable through a getter and a setter,
// and delayed calls. Each runs on the current engine, from the value its target has when it
// begins (after its delay) to the exact target, with the default ease (out quadratic) and the
// default time mode unless its handle says otherwise. A target that is destroyed ends its tweens
// quietly, without their callbacks. A refused request (a target or duration that is not finite,
// a negative duration) logs why and returns an inactive handle; nothing reaches the target.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace eng {

class Object;

Tween tweenMove(Object& o, Vec3 to, double duration);       // world position
Tween tweenMoveLocal(Object& o, Vec3 to, double duration);  // position in the parent's space
// The shortest way round, world or local; Euler angles in degrees.
Tween tweenRotate(Object& o, Quat to, double duration);
Tween tweenRotate(Object& o, Vec3 eulerDegrees, double duration);
Tween tweenRotateLocal(Object& o, Quat to, double duration);
Tween tweenRotateLocal(Object& o, Vec3 eulerDegrees, double duration);
// Turns about all axes to face `point` (world up), aimed from where the object stands when the
// tween begins.
Tween tweenLookAt(Object& o, Vec3 point, double duration);

// Any value: `target` owns it, and the tween ends when `target` is freed.
//   tweenFloat(image, [&image] { return image.fillAmount; }, [&image](float f) { image.fillAmount = f; }, 1, 7);
Tween tweenFloat(const Referable& target, std::function<float()> get, std::function<void(float)> set, float to,
                 double duration);
Tween tweenVec2(const Referable& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                double duration);

// Calls `fn` after `seconds` in the tween's time mode; a given `owner` cancels it by going away.
Tween delayedCall(double seconds, std::function<void()> fn, const Referable* owner = nullptr);

// Ends every tween and delayed call of `target` without callbacks; returns how many.
int killTweens(const Referable& target);

// Game time (the initial setting) or real time, for tweens made from now on.
void setDefaultTimeMode(TimeMode mode);
TimeMode defaultTimeMode();
size_t activeTweenCount();

}  // namespace eng
