#include "gameplay/Rotate.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

void rotate::frame() {
  const float degrees = Speed * eng::gameTime().scale;
  // About the object's own z axis: the turn is applied on the local side of its rotation.
  object().setLocalRotation(object().localRotation() * eng::Quat::angleAxis(degrees, {0, 0, 1}));
}

ENG_REGISTER_TYPE(rotate);

void rotate::reflect(eng::TypeBuilder<rotate>& t) { t.field("Speed", &rotate::Speed); }
