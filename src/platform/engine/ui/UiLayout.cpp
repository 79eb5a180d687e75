#include "platform/engine/ui/UiLayout.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace eng {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

Vec2 screenSize() {
  const DeviceState& d = Engine::current().device;
  return {static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
}
}  // namespace

std::array<Vec2, 4> UiFrame::screenCorners() const {
  Vec2 lo = rectMin, hi = rectMin + rectSize;
  return {toScreen.apply(lo), toScreen.apply({lo.x, hi.y}), toScreen.apply(hi), toScreen.apply({hi.x, lo.y})};
}

bool UiFrame::contains(Vec2 screenPoint) const {
  auto inv = toScreen.inverse();
  return inv && containsLocal(inv->apply(screenPoint));
}

bool UiFrame::containsLocal(Vec2 p) const {
  Vec2 hi = rectMin + rectSize;
  return p.x >= std::min(rectMin.x, hi.x) && p.x <= std::max(rectMin.x, hi.x) && p.y >= std::min(rectMin.y, hi.y) &&
         p.y <= std::max(rectMin.y, hi.y);
}

UiFrame UiLayout::screenFrame() {
  Vec2 s = screenSize();
  return {Affine2::translation(s * 0.5f), s * -0.5f, s};
}

UiFrame UiLayout::canvasFrame(const Canvas& c) {
  Vec2 s = screenSize();
  float k = c.scaleFactor();
  Vec2 units = s * (1.0f / k);
  return {Affine2::translation(s * 0.5f) * Affine2::scaling({k, k}), units * -0.5f, units};
}

UiFrame UiLayout::childFrame(const UiFrame& parent, const RectTransform* rt, const Object& o) {
  // Without a RectTransform: anchors stretched over the parent, no offset, centred pivot.
  Vec2 anchorMin = rt ? rt->anchorMin : Vec2{0, 0};
  Vec2 anchorMax = rt ? rt->anchorMax : Vec2{1, 1};
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  Vec2 offset = rt ? rt->anchoredPosition : Vec2{};
  Vec2 sizeDelta = rt ? rt->sizeDelta : Vec2{};

  Vec2 a0 = parent.rectMin + mul(anchorMin, parent.rectSize);
  Vec2 a1 = parent.rectMin + mul(anchorMax, parent.rectSize);
  Vec2 size = (a1 - a0) + sizeDelta;
  Vec2 pivotAt = a0 + mul(a1 - a0, pivot) + offset;

  Quat r = o.localRotation();
  Vec3 s = o.localScale();
  Vec3 x = r * Vec3{s.x, 0, 0};
  Vec3 y = r * Vec3{0, s.y, 0};
  Affine2 local = Affine2::fromAxes({x.x, x.y}, {y.x, y.y}, pivotAt);
  return {parent.toScreen * local, mul(pivot, size) * -1.0f, size};
}

Canvas* UiLayout::rootCanvasOf(const Object& o) {
  Canvas* root = nullptr;
  for (const Object* p = &o; p; p = p->parent())
    if (Canvas* c = p->get<Canvas>()) root = c;
  return root;
}

UiFrame UiLayout::frameOf(const Object& o) {
  std::vector<const Object*> chain;  // from `o` up to the scene root
  size_t canvasAt = 0;
  bool inCanvas = false;
  for (const Object* p = &o; p; p = p->parent()) {
    if (p->get<Canvas>()) {
      canvasAt = chain.size();
      inCanvas = true;
    }
    chain.push_back(p);
  }
  UiFrame f = screenFrame();
  size_t below = chain.size();
  if (inCanvas) {  // the outermost canvas spans the screen; its own RectTransform is not used
    f = canvasFrame(*chain[canvasAt]->get<Canvas>());
    below = canvasAt;
  }
  for (size_t i = below; i-- > 0;) f = childFrame(f, chain[i]->get<RectTransform>(), *chain[i]);
  return f;
}

namespace {

// The enabled root canvases of the loaded scenes in scene order (depth first, earlier siblings
// first): the first canvas of an active object with no canvas above it. Found among the
// canvases that exist rather than by searching the scene, which is mostly the 3D world.
std::vector<Canvas*> rootCanvases() {
  const SceneManager& scenes = Engine::current().scenes();
  std::vector<std::pair<std::vector<size_t>, Canvas*>> found;  // its place in the scene, and it
  for (Canvas* c : Canvas::all())
    if (c->attached() && c->enabled() && c->object().get<Canvas>() == c && c->isRoot() && scenes.shows(c->object()))
      found.emplace_back(scenes.scenePlace(c->object()), c);
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Canvas*> roots;
  for (const auto& f : found) roots.push_back(f.second);
  return roots;
}

}  // namespace

namespace {

// Depth first from a root canvas; `off`: the objects whose canvas is disabled (few, usually
// none), whose branches are not drawn.
void walk(Object& o, const UiFrame& f, Canvas* root, const std::vector<const Object*>& off, std::vector<UiElement>& out) {
  out.push_back({&o, root, f});
  for (auto& ch : o.children()) {
    if (!ch->activeInHierarchy() || ch->destroyed()) continue;
    if (std::find(off.begin(), off.end(), ch.get()) != off.end()) continue;
    walk(*ch, UiLayout::childFrame(f, ch->get<RectTransform>(), *ch), root, off, out);
  }
}

}  // namespace

std::vector<UiElement> UiLayout::drawOrder() {
  std::vector<Canvas*> roots = rootCanvases();
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<const Object*> off;
  for (Canvas* c : Canvas::all())
    if (c->attached() && c->object().get<Canvas>() == c && !c->enabled()) off.push_back(&c->object());

  std::vector<UiElement> out;
  for (Canvas* root : roots) walk(root->object(), canvasFrame(*root), root, off, out);
  return out;
}

}  // namespace eng
