/*
 * Lists the enabled, attached cameras that the scenes show, in scene order. main() takes the first
 * one tagged MainCamera, or null, while active() reorders them by depth.
 */
#include "platform/engine/Cameras.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {
// Asked every frame by the renderer: from the few cameras there are, not by walking the town.
std::vector<Camera*> inSceneOrder() {
  const SceneManager& scenes = Engine::current().scenes();
  std::vector<std::pair<std::vector<size_t>, Camera*>> placed;
  for (Camera* c : Instances<Camera>::all())
    if (c->enabled() && c->attached() && scenes.shows(c->object())) placed.emplace_back(scenes.scenePlace(c->object()), c);
  // Places compare number by number, so {0, 2} comes before {0, 10}.
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Camera*> out;
  for (const auto& p : placed) out.push_back(p.second);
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
  // The sort is stable, so cameras of equal depth keep their scene order.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return cams;
}

}  // namespace eng
