#include "platform/frontend/SceneGather.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/engine/Camera.h"
#include "platform/engine/DebugDraw.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/frontend/MeshDetail.h"

namespace eng {

namespace {

// World pose with the same rules as Object::position/rotation/lossyScale, accumulated down
// the tree instead of walked up for every object.
struct Pose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};

  Pose child(const Object& o) const {
    return {position + rotation * Vec3::scale(scale, o.localPosition()), rotation * o.localRotation(),
            Vec3::scale(scale, o.localScale())};
  }
};

// The inverse transpose of the upper 3×3, so normals stay perpendicular under uneven scale.
void normalMatrix(const Mat4& m, float out[9]) {
  auto a = [&](int r, int c) { return m.at(r, c); };
  const float cof[3][3] = {
      {a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1), a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2), a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0)},
      {a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2), a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0), a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)},
      {a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1), a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2), a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)}};
  const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  const float k = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
  // The inverse transpose is the cofactor matrix over the determinant; column-major out.
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * k;
}

DrawItem makeItem(MeshShape shape, Vec3 size, Vec3 offset, Color color, const Pose& pose, int layer) {
  DrawItem item;
  item.shape = shape;
  item.layer = layer;
  item.transparent = color.a < 0.999f;
  const Mat4 model = Mat4::trs(pose.position, pose.rotation, pose.scale) * Mat4::translation(offset) *
                     Mat4::scale(primitiveScale(shape, size));
  std::copy(std::begin(model.m), std::end(model.m), item.instance.model);
  normalMatrix(model, item.instance.normal);
  item.instance.color[0] = color.r;
  item.instance.color[1] = color.g;
  item.instance.color[2] = color.b;
  item.instance.color[3] = color.a;
  item.centre = model.transformPoint({0, 0, 0});
  float longest = 0;
  for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) longest = std::max(longest, model.transformVector(axis).length());
  item.radius = primitiveBoundingRadius(shape) * longest;
  return item;
}

DrawItem makeItem(const MeshRenderer& mr, const Pose& pose, int layer) {
  DrawItem item = makeItem(mr.shape, mr.size, mr.offset, mr.color, pose, layer);
  // A plane has no thickness: lying on the ground or on a wall, its shadow falls on what it
  // lies on, and the map is spared the town's many flat quads.
  item.castsShadow = mr.castShadows && !item.transparent && mr.shape != MeshShape::Plane;
  return item;
}

// What a renderer's item is made of besides its world pose: a change to any of them (the
// renderer's fields are written directly) is found by comparing. Compared bit for bit, in
// one go: the same bits make the same item. Four-byte fields only, so there is no padding.
struct Inputs {
  MeshShape shape;
  Color color;
  Vec3 size, offset;
  int32_t layer;
  int32_t castShadows;
  static Inputs of(const MeshRenderer& mr, const Object& o) {
    return {mr.shape, mr.color, mr.size, mr.offset, o.layer, mr.castShadows};
  }
  bool operator==(const Inputs& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};
static_assert(sizeof(Inputs) == 13 * 4, "no padding between the fields compared");

// The same arithmetic as the walk's, so a kept item and a fresh one agree to the bit.
Pose worldPose(const Object& o) { return (o.parent() ? worldPose(*o.parent()) : Pose{}).child(o); }

bool movedSince(const Object& o, uint64_t clock) {
  for (const Object* p = &o; p; p = p->parent())
    if (p->transformStamp() > clock) return true;
  return false;
}

// Every shown, enabled renderer in scene order with its object's world pose.
template <typename F>
void walk(const Object& o, const Pose& parent, const F& visit) {
  if (!o.activeSelf() || o.destroyed()) return;
  const Pose pose = parent.child(o);
  for (const auto& c : o.components())
    if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get()); mr && mr->enabled()) visit(*mr, o, pose);
  for (const auto& ch : o.children()) walk(*ch, pose, visit);
}

template <typename F>
void walkScenes(const F& visit) {
  for (Object* root : Engine::current().scenes().allRoots()) walk(*root, Pose{}, visit);
}

void appendDebugBoxes(std::vector<DrawItem>& out) {
  for (const DebugBox& b : DebugDraw::collect())
    out.push_back(makeItem(MeshShape::Box, b.size, {}, b.color, Pose{b.center, b.rotation}, 0));
}

// The town hardly moves: its items are kept from frame to frame, each made again only when
// its renderer's fields, its layer or a transform up its chain changed. A walk of the scenes
// is needed only when what it would meet changed (Object::sceneShapeStamp); then kept items
// are matched to the walk's renderers in order, so an object made or freed costs its own
// items only. Pointers of the last walk are read only while the scene's shape is unchanged.
class ItemCache {
 public:
  const std::vector<DrawItem>& gather() {
    if (walkedShape_ != Object::sceneShapeStamp() || !walked_) rewalk();
    else refresh();
    items_.resize(kept_.size());
    appendDebugBoxes(items_);
    return items_;
  }

  const DirectionalLight* light() {
    if (!lightFound_ || lightShape_ != Object::sceneShapeStamp()) {
      light_ = nullptr;
      for (Object* root : Engine::current().scenes().allRoots())
        if ((light_ = findLight(*root))) break;
      lightShape_ = Object::sceneShapeStamp();
      lightFound_ = true;
    }
    return light_;
  }

 private:
  struct Kept {
    const MeshRenderer* renderer;
    const Object* object;
    Inputs inputs;
    uint64_t madeAt;  // the transform clock when its item was made
  };

  void refresh() {
    const uint64_t now = Object::transformClock();
    for (size_t i = 0; i < kept_.size(); ++i) {
      Kept& k = kept_[i];
      const Inputs in = Inputs::of(*k.renderer, *k.object);
      if (in == k.inputs && !movedSince(*k.object, k.madeAt)) continue;
      items_[i] = makeItem(*k.renderer, worldPose(*k.object), in.layer);
      k.inputs = in;
      k.madeAt = now;
    }
  }

  // How far ahead of the walk's place a kept renderer is looked for: past the items of a
  // few destroyed objects.
  static constexpr size_t kLookAhead = 64;

  void rewalk() {
    const uint64_t now = Object::transformClock();
    oldKept_.swap(kept_);
    oldItems_.swap(items_);
    kept_.clear();
    items_.clear();
    size_t cursor = 0;
    walkScenes([&](const MeshRenderer& mr, const Object& o, const Pose& pose) {
      const Inputs in = Inputs::of(mr, o);
      const size_t end = std::min(oldKept_.size(), cursor + kLookAhead);
      for (size_t j = cursor; j < end; ++j) {
        const Kept& k = oldKept_[j];
        if (k.renderer != &mr) continue;
        cursor = j + 1;
        if (k.object == &o && k.inputs == in && !movedSince(o, k.madeAt)) {
          kept_.push_back(k);
          items_.push_back(oldItems_[j]);
          return;
        }
        break;
      }
      kept_.push_back({&mr, &o, in, now});
      items_.push_back(makeItem(mr, pose, o.layer));
    });
    walkedShape_ = Object::sceneShapeStamp();
    walked_ = true;
  }

  static const DirectionalLight* findLight(const Object& o) {
    if (!o.activeSelf() || o.destroyed()) return nullptr;
    for (const auto& c : o.components())
      if (auto* l = dynamic_cast<const DirectionalLight*>(c.get()); l && l->enabled()) return l;
    for (const auto& ch : o.children())
      if (auto* l = findLight(*ch)) return l;
    return nullptr;
  }

  std::vector<Kept> kept_, oldKept_;
  std::vector<DrawItem> items_, oldItems_;  // kept_'s items, then the debug overlay's boxes
  uint64_t walkedShape_ = 0, lightShape_ = 0;
  bool walked_ = false, lightFound_ = false;
  const DirectionalLight* light_ = nullptr;
};

ItemCache& cache() {
  static ItemCache c;
  return c;
}

// Frustum planes (a, b, c, d with a·x + b·y + c·z + d >= 0 inside), normalised.
std::array<std::array<float, 4>, 6> frustumPlanes(const Mat4& m) {
  std::array<std::array<float, 4>, 6> planes{};
  for (int i = 0; i < 3; ++i)
    for (int side = 0; side < 2; ++side) {
      auto& p = planes[i * 2 + side];
      const float sign = side == 0 ? 1.0f : -1.0f;
      for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
      const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (len > 0)
        for (float& v : p) v /= len;
    }
  return planes;
}

}  // namespace

const std::vector<DrawItem>& gatherDrawItems() { return cache().gather(); }

std::vector<DrawItem> walkDrawItems() {
  std::vector<DrawItem> items;
  walkScenes([&](const MeshRenderer& mr, const Object& o, const Pose& pose) { items.push_back(makeItem(mr, pose, o.layer)); });
  appendDebugBoxes(items);
  return items;
}

Lighting gatherLighting() {
  Lighting lighting;
  lighting.light = {0, 0, 0, 1};
  lighting.ambient = {0.6f, 0.6f, 0.6f, 1};
  if (const DirectionalLight* sun = cache().light()) {
    lighting.towardLight = -sun->object().forward().normalized();
    lighting.light = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
    lighting.ambient = sun->ambient;
  }
  return lighting;
}

CameraView cameraView(const Camera& camera, float aspect, int heightPixels) {
  const Object& o = camera.object();
  CameraView v;
  v.position = o.position();
  v.rotation = o.rotation();
  v.fieldOfView = camera.fieldOfView;
  v.camera = &camera;
  v.pixelsPerUnit = 0.5f * static_cast<float>(heightPixels) / std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
  v.viewProjection =
      Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) * Mat4::view(v.position, v.rotation);
  return v;
}

namespace {

using Planes = std::array<std::array<float, 4>, 6>;

bool outside(const Planes& planes, const DrawItem& item, int skipPlane = -1) {
  for (int i = 0; i < 6; ++i) {
    const auto& p = planes[i];
    if (i != skipPlane && p[0] * item.centre.x + p[1] * item.centre.y + p[2] * item.centre.z + p[3] < -item.radius)
      return true;
  }
  return false;
}

// Its bounding sphere's radius on screen from the depth of its nearest point; one that
// reaches the camera's plane counts as large.
float screenRadius(const DrawItem& item, const CameraView& view, Vec3 forward) {
  const float depth = dot(item.centre - view.position, forward) - item.radius;
  return depth > 1e-3f ? item.radius * view.pixelsPerUnit / depth : 1e30f;
}

int detailFor(const DrawItem& item, float radiusPixels) {
  return hasDetailLevels(item.shape) ? detailForScreenRadius(radiusPixels) : 0;
}

// llvmpipe shades a pixel only where the depth test passes, so flat shapes go from the
// highest down: seen from above, paint covers road, road covers ground, and the pixels each
// hides are not shaded. Equal heights keep the scene's order, and so does everything else:
// shapes that touch face to face show the one drawn first, as they always have. The key
// sorts as (height descending, scene place ascending) in one integer compare.
uint64_t highestFirst(float height, size_t place) {
  uint32_t bits;
  const float h = height == 0 ? 0.0f : height;  // -0 and +0 are one height
  std::memcpy(&bits, &h, sizeof bits);
  const uint32_t ascending = (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
  return (static_cast<uint64_t>(~ascending) << 32) | static_cast<uint32_t>(place);
}

}  // namespace

void batchForView(const std::vector<DrawItem>& items, const CameraView& view, ShapeBatches& out) {
  for (auto& v : out.opaque) v.clear();
  for (auto& v : out.transparent) v.clear();
  if (view.camera->cullingMask == 0) return;
  const Planes planes = frustumPlanes(view.viewProjection);
  const Vec3 forward = view.rotation * Vec3{0, 0, 1};
  thread_local std::vector<uint64_t> flats;  // the opaque planes seen, by highestFirst()
  flats.clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!view.camera->drawsLayer(item.layer) || outside(planes, item)) continue;
    const float radiusPixels = screenRadius(item, view, forward);
    if (radiusPixels < kCullPixels) continue;
    if (item.shape == MeshShape::Plane && !item.transparent) {
      flats.push_back(highestFirst(item.instance.model[13], i));
      continue;
    }
    auto& list = item.transparent ? out.transparent : out.opaque;
    list[ShapeBatches::slot(item.shape, detailFor(item, radiusPixels))].push_back(item.instance);
  }
  std::sort(flats.begin(), flats.end());
  auto& planesList = out.opaque[ShapeBatches::slot(MeshShape::Plane, 0)];
  for (uint64_t key : flats) planesList.push_back(items[key & 0xffffffffu].instance);
}

void batchCasters(const std::vector<DrawItem>& items, const CameraView& view, const Mat4& lightViewProjection,
                  ShapeBatches& out) {
  for (auto& v : out.casters) v.clear();
  if (view.camera->cullingMask == 0) return;
  // The near side of the sun's box is left open: what stands between it and the sun casts.
  constexpr int kNearPlane = 4;
  const Planes planes = frustumPlanes(lightViewProjection);
  const Vec3 forward = view.rotation * Vec3{0, 0, 1};
  for (const DrawItem& item : items) {
    if (!item.castsShadow || !view.camera->drawsLayer(item.layer) || outside(planes, item, kNearPlane)) continue;
    const float radiusPixels = screenRadius(item, view, forward);
    if (radiusPixels < kCullPixels) continue;
    // A soft shadow shows its caster's facets less than the caster does: one level coarser,
    // the coarsest for casters behind the camera.
    int detail = 0;
    if (hasDetailLevels(item.shape))
      detail = radiusPixels > 1e29f ? kDetailLevels - 1 : std::min(detailForScreenRadius(radiusPixels) + 1, kDetailLevels - 1);
    out.casters[ShapeBatches::slot(item.shape, detail)].push_back(item.instance);
  }
}

}  // namespace eng
