// The draw order finds the interface's root canvases among the canvases that exist instead of
// searching the whole scene. Over random scenes (nested, disabled, doubled and destroyed
// canvases, inactive branches, equal sorting orders, canvases moved, added and removed between
// looks) it must list exactly what a search of the scene lists, in the same order.
#include <functional>
#include <random>

#include "UiFixture.h"
#include "platform/engine/ui/UiLayout.h"

using namespace eng;

namespace {

// The search of the scene: depth first from every root, stopping at the first canvas met on
// each path, enabled root canvases kept, then ordered by sorting order (scene order among equals).
std::vector<Canvas*> searchedRoots() {
  std::vector<Canvas*> roots;
  std::function<void(Object&)> find = [&](Object& o) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    if (Canvas* c = o.get<Canvas>()) {
      if (c->enabled()) roots.push_back(c);
      return;
    }
    for (auto& ch : o.children()) find(*ch);
  };
  for (Object* r : Engine::current().scenes().allRoots()) find(*r);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

// The root canvas of every element of the draw order, each once, in order.
std::vector<Canvas*> drawnRoots() {
  std::vector<Canvas*> out;
  for (const UiElement& e : UiLayout::drawOrder())
    if (out.empty() || out.back() != e.canvas) out.push_back(e.canvas);
  return out;
}

class DrawOrder : public UiFixture, public ::testing::WithParamInterface<unsigned> {};

TEST_P(DrawOrder, ListsTheRootCanvasesASearchOfTheSceneFinds) {
  std::mt19937 rng(GetParam());
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<Object*> objects;
  for (int i = 0; i < 200; ++i) {
    Object* parent = objects.empty() || pick(6) == 0 ? nullptr : objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
    Object& o = Object::create("O" + std::to_string(i), parent);
    objects.push_back(&o);
    if (pick(5) == 0) {
      auto& c = o.add<Canvas>();
      c.sortingOrder = pick(3);
      if (pick(6) == 0) c.setEnabled(false);
      if (pick(8) == 0) o.add<Canvas>().sortingOrder = pick(3);  // a second one on the same object
    }
    if (pick(4) == 0) o.add<RectTransform>();
  }
  size_t seen = 0;
  for (int round = 0; round < 12; ++round) {
    const std::vector<Canvas*> want = searchedRoots();
    seen += want.size();
    EXPECT_EQ(drawnRoots(), want) << "round " << round;
    // Change the scene between looks.
    for (int k = 0; k < 10; ++k) {
      Object& o = *objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
      if (o.destroyed()) continue;
      switch (pick(6)) {
        case 0: o.setActive(!o.activeSelf()); break;
        case 1:
          if (Canvas* c = o.get<Canvas>()) o.removeComponent(*c);
          else o.add<Canvas>().sortingOrder = pick(3);
          break;
        case 2: {
          Object* to = objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
          bool cycle = false;
          for (Object* p = to; p && !cycle; p = p->parent()) cycle = p == &o;
          if (!cycle && !to->destroyed()) o.setParent(to, false);
          break;
        }
        case 3: o.setParent(nullptr, false); break;
        case 4:
          if (Canvas* c = o.get<Canvas>()) c->setEnabled(!c->enabled());
          break;
        case 5:
          if (pick(3) == 0) Object::destroy(o);
          break;
      }
    }
    if (round % 4 == 3) {  // destroyed objects and removed canvases freed
      std::erase_if(objects, [](Object* o) { return o->destroyed(); });
      engine.runFrames(1, 1.0 / 60);
    }
  }
  EXPECT_GT(seen, 12u);  // the scenes had root canvases to find
}

INSTANTIATE_TEST_SUITE_P(Seeds, DrawOrder, ::testing::Range(1u, 21u));

}  // namespace
