#include "platform/engine/ui/UiSystem.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/ui/Draggable.h"
#include "platform/engine/ui/UiRaycast.h"

namespace eng {

namespace {
// Sends up the chain from `from` until an object handles it; returns that object or null.
template <typename Send>
Object* bubble(Object& from, const Send& send) {
  for (Object* o = &from; o; o = o->parent())
    if (send(*o)) return o;
  return nullptr;
}
}  // namespace

Object* UiSystem::pressedBy(int pointerId) const {
  for (const auto& p : presses_)
    if (p.pointer == pointerId) return p.target.get();
  return nullptr;
}

void UiSystem::beforeFrame() {
  const std::vector<Touch> touches = Engine::current().input.touches();
  // A press whose touch is gone (input reset) is dropped without a release.
  std::erase_if(presses_, [&](const Press& p) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == p.pointer; });
  });
  for (const Touch& t : touches) {
    PointerEvent e{t.id, t.position};
    switch (t.phase) {
      case TouchPhase::Began: press(e); break;
      case TouchPhase::Moved: drag(e); break;
      case TouchPhase::Ended: release(e); break;
      case TouchPhase::Stationary: break;
    }
  }
  focus_.update();
}

void UiSystem::press(const PointerEvent& e) {
  auto hit = UiRaycast::top(e.position);
  if (!hit) return;
  Engine& engine = Engine::current();
  Object* handler = bubble(*hit->object, [&](Object& o) { return engine.sendPointerDown(o, e); });
  presses_.push_back({e.pointerId, handler ? handler : hit->object});
}

void UiSystem::drag(const PointerEvent& e) {
  Object* held = pressedBy(e.pointerId);
  if (!held) return;
  // By index: a handler of the drag may add components.
  for (size_t i = 0; i < held->components().size(); ++i) {
    Component* c = held->components()[i].get();
    if (auto* d = dynamic_cast<Draggable*>(c); d && c->isActiveAndEnabled()) d->drag(e);
  }
}

void UiSystem::release(const PointerEvent& e) {
  Object* held = pressedBy(e.pointerId);
  std::erase_if(presses_, [&](const Press& p) { return p.pointer == e.pointerId; });
  if (!held) return;
  Engine& engine = Engine::current();
  bubble(*held, [&](Object& o) { return engine.sendPointerUp(o, e); });
}

}  // namespace eng
