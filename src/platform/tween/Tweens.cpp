/*
 * Checks each request, wraps it as a TweenState and gives it to the current TweenSystem, which
 * hands back the caller's handle. The transform and value functions share two templates that
 * validate first and then call start; look-at and delayed calls do their own checks. Getters and
 * setters run later, from the system's passes, so whatever they capture must last as long as the
 * target.
 */
#include "platform/tween/Tweens.h"

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/tween/TweenChecks.h"
#include "platform/tween/TweenState.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/TweenTrack.h"

namespace eng {

namespace {

// Rotations are interpolated as unit quaternions; other values as they are.
template <typename T>
T canonical(const T& v) {
  return v;
}
// Relies on acceptableTween having refused a zero-length quaternion, which is why tweenTransform
// checks before it builds the aim.
Quat canonical(const Quat& q) { return q.normalized(); }

// Nothing is read here: the track calls get and aim once the delay is over.
template <typename T>
Tween start(const Referable& target, std::function<T()> get, std::function<void(T)> set, std::function<T()> aim,
            double duration) {
  auto track = std::make_unique<ValueTrack<T>>(std::move(get), std::move(set), std::move(aim));
  return TweenSystem::current().add(std::make_shared<TweenState>(TweenTarget(target), std::move(track), duration));
}

template <typename T>
Tween tweenTransform(Object& o, T (Object::*get)() const, void (Object::*set)(T), T to, double duration,
                     const char* what) {
  if (!acceptableTween(to, duration, [&] { return std::string("the ") + what + " of " + o.path(); })) return {};
  // Capturing o by reference relies on TweenState::advance, which checks that the target is still
  // there before it lets the track run.
  return start<T>(
      o, [&o, get] { return (o.*get)(); }, [&o, set](T v) { (o.*set)(v); }, [to = canonical(to)] { return to; },
      duration);
}

template <typename T>
Tween tweenValue(const Referable& target, std::function<T()> get, std::function<void(T)> set, T to, double duration,
                 const char* kind) {
  auto what = [kind] { return std::string("a ") + kind + " value"; };
  // Refused here because calling an empty std::function later, in the middle of a pass, would
  // throw.
  if (!get || !set) {
    Log::error("Cannot tween " + what() + ": it needs both a getter and a setter");
    return {};
  }
  if (!acceptableTween(to, duration, what)) return {};
  return start<T>(target, std::move(get), std::move(set), [to] { return to; }, duration);
}

}  // namespace

Tween tweenMove(Object& o, Vec3 to, double duration) {
  return tweenTransform(o, &Object::position, &Object::setPosition, to, duration, "position");
}

Tween tweenMoveLocal(Object& o, Vec3 to, double duration) {
  return tweenTransform(o, &Object::localPosition, &Object::setLocalPosition, to, duration, "local position");
}

Tween tweenRotate(Object& o, Quat to, double duration) {
  return tweenTransform(o, &Object::rotation, &Object::setRotation, to, duration, "rotation");
}

// Whole turns are lost in the quaternion: from no rotation, 270 degrees about one axis runs as 90
// the other way, and 360 does not turn at all.
Tween tweenRotate(Object& o, Vec3 eulerDegrees, double duration) {
  return tweenRotate(o, Quat::euler(eulerDegrees), duration);
}

Tween tweenRotateLocal(Object& o, Quat to, double duration) {
  return tweenTransform(o, &Object::localRotation, &Object::setLocalRotation, to, duration,
                        "local rotation");
}

Tween tweenRotateLocal(Object& o, Vec3 eulerDegrees, double duration) {
  return tweenRotateLocal(o, Quat::euler(eulerDegrees), duration);
}

Tween tweenLookAt(Object& o, Vec3 point, double duration) {
  if (!acceptableTween(point, duration, [&] { return "the facing of " + o.path() + " towards a point"; })) return {};
  // Runs once, when the tween begins, so later moves of the object do not change the aim.
  auto aim = [&o, point] {
    const Vec3 towards = point - o.position();
    // Standing on the point there is no direction to face: keep the rotation.
    return towards.length() > 1e-6f ? Quat::lookRotation(towards) : o.rotation();
  };
  return start<Quat>(
      o, [&o] { return o.rotation(); }, [&o](Quat q) { o.setRotation(q); }, aim, duration);
}

Tween tweenFloat(const Referable& target, std::function<float()> get, std::function<void(float)> set, float to,
                 double duration) {
  return tweenValue(target, std::move(get), std::move(set), to, duration, "float");
}

Tween tweenVec2(const Referable& target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                double duration) {
  return tweenValue(target, std::move(get), std::move(set), to, duration, "2D vector");
}

Tween delayedCall(double seconds, std::function<void()> fn, const Referable* owner) {
  if (!fn) {
    Log::error("Cannot schedule a delayed call without a function to call");
    return {};
  }
  if (!validSeconds(seconds)) {
    Log::error("Cannot schedule a delayed call: the delay must be a finite number of seconds, zero or more (got " +
               valueText(seconds) + ")");
    return {};
  }
  // With no track and zero duration, TweenState completes in the same update that ends the delay,
  // and completing is what runs fn. Even 0 seconds waits for a pass of the system. Without an
  // owner killTweens cannot match the call, so cancelling it takes the handle.
  auto call = std::make_shared<TweenState>(owner ? TweenTarget(*owner) : TweenTarget(), nullptr, 0.0);
  call->delay = seconds;
  // The same slot as Tween::onComplete, so setting that on the returned handle replaces fn.
  call->onComplete = std::move(fn);
  return TweenSystem::current().add(std::move(call));
}

int killTweens(const Referable& target) { return TweenSystem::current().kill(target); }

void setDefaultTimeMode(TimeMode mode) { TweenSystem::current().setDefaultTimeMode(mode); }

TimeMode defaultTimeMode() { return TweenSystem::current().defaultTimeMode(); }

size_t activeTweenCount() { return TweenSystem::current().activeCount(); }

}  // namespace eng
