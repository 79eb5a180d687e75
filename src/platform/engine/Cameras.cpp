#include "platform/engine/Cameras.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {
std::vector<Camera*> inSceneOrder() {
  std::vector<Camera*> out;
  std::function<void(Object&)> walk = [&](Object& o) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    for (Camera* c : o.getAll<Camera>())
      if (c->enabled()) out.push_back(c);
    for (auto& ch : o.children()) walk(*ch);
  };
  for (Object* r : Engine::current().scenes().allRoots()) walk(*r);
  return out;
}
}  // namespace

Camera* Cameras::main() {
  for (Camera* c : inSceneOrder())
    if (c->object().tag == "MainCamera") return c;
  return nullptr;
}

std::vector<Camera*> Cameras::active() {
  std::vector<Camera*> cams = inSceneOrder();
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

}  // namespace eng
