#include "platform/engine/Cameras.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {
// Asked every frame by the renderer: walks the shown objects without allocating.
void collect(Object& o, std::vector<Camera*>& out) {
  if (!o.activeInHierarchy() || o.destroyed()) return;
  for (const auto& c : o.components())
    if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled()) out.push_back(camera);
  for (auto& ch : o.children()) collect(*ch, out);
}

std::vector<Camera*> inSceneOrder() {
  std::vector<Camera*> out;
  for (Object* r : Engine::current().scenes().allRoots()) collect(*r, out);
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
