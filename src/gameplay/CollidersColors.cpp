/*
 * Supplies the debug overlay with a box for each enabled component of this type that sits beside a
 * box collider. A provider registered during static initialisation calls aidBoxes(), which walks
 * the loaded scenes' object trees and asks each component for its box through aidBox().
 */
#include "gameplay/CollidersColors.h"

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/physics/Colliders.h"

std::optional<CollidersColors::AidBox> CollidersColors::aidBox() const {
  const eng::BoxCollider* box = object().get<eng::BoxCollider>();
  if (!box) return std::nullopt;
  const eng::Object& o = object();
  // Centred where the collider is, so an offset volume is drawn where it really acts.
  return AidBox{o.transformPoint(box->center), o.rotation(), eng::Vec3::scale(box->size, o.lossyScale()), kColor};
}

std::vector<CollidersColors::AidBox> CollidersColors::aidBoxes() {
  std::vector<AidBox> out;
  std::function<void(const eng::Object&)> visit = [&](const eng::Object& o) {
    // Returning here also skips the children, so a whole inactive or destroyed branch is left out.
    if (!o.activeInHierarchy() || o.destroyed()) return;
    for (const CollidersColors* aid : o.getAll<CollidersColors>())
      if (aid->enabled())
        if (auto b = aid->aidBox()) out.push_back(*b);
    for (const auto& child : o.children()) visit(*child);
  };
  for (const eng::Object* root : eng::Engine::current().scenes().allRoots()) visit(*root);
  return out;
}

ENG_REGISTER_TYPE(CollidersColors);

namespace {
// The comma expression gives the constant its value after addProvider has run, so registering
// needs no call from elsewhere.
[[maybe_unused]] const bool offered = (eng::DebugDraw::addProvider([](std::vector<eng::DebugBox>& out) {
                                         for (const auto& b : CollidersColors::aidBoxes()) out.push_back(b);
                                       }),
                                       true);
}  // namespace

void CollidersColors::reflect(eng::TypeBuilder<CollidersColors>&) {}
