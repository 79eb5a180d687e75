// The kinds of object the builders make over and over: something drawn, something drawn that
// the bus collides with, and more meshes on an object already made.
#pragma once

#include <string>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"

namespace levels {

// A mesh of `size` centred at `at` (parent's frame), turned `yaw` degrees about the vertical.
eng::Object& drawn(const std::string& name, eng::Object* parent, eng::Vec3 at, float yaw, eng::MeshShape shape,
                   eng::Vec3 size, eng::Color color);

// One more mesh on `o`, centred at `offset` in its frame: details of one object (a facade's
// windows, a road's lines) stay one object, however many meshes they take.
eng::MeshRenderer& addMesh(eng::Object& o, eng::MeshShape shape, eng::Vec3 size, eng::Vec3 offset, eng::Color color,
                           bool castShadows = true);

// The colour darker (k < 1) or lighter (k > 1), its alpha kept.
inline eng::Color shaded(eng::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A box drawn and solid: a static collider of the same size, tagged `tag`.
eng::Object& solidBox(const std::string& name, eng::Object* parent, eng::Vec3 at, float yaw, eng::Vec3 size,
                      eng::Color color, const std::string& tag);

}  // namespace levels
