// The two kinds of object the builders make over and over: something drawn, and something
// drawn that the bus collides with.
#pragma once

#include <string>

#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Object.h"

namespace levels {

// A mesh of `size` centred at `at` (parent's frame), turned `yaw` degrees about the vertical.
eng::Object& drawn(const std::string& name, eng::Object* parent, eng::Vec3 at, float yaw, eng::MeshShape shape,
                   eng::Vec3 size, eng::Color color);

// A box drawn and solid: a static collider of the same size, tagged `tag`.
eng::Object& solidBox(const std::string& name, eng::Object* parent, eng::Vec3 at, float yaw, eng::Vec3 size,
                      eng::Color color, const std::string& tag);

}  // namespace levels
