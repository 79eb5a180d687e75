// A camera: what the window renders from the object's pose. Only layers whose bit is set in
// the culling mask are drawn (-1: all, 0: nothing); the view is first cleared with the sky or
// with a solid background colour. Cameras render in ascending depth, later ones on top.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Instances.h"
#include "platform/engine/Reflection.h"

namespace eng {

class Camera : public Component, public Instances<Camera> {
 public:
  enum class ClearMode { Sky, Solid };

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  int cullingMask = -1;
  ClearMode clearMode = ClearMode::Sky;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
  float depth = 0;

  bool drawsLayer(int layer) const;  // layers 0..31

  static void reflect(TypeBuilder<Camera>& t);

 private:
  float farClipValue() const { return farClip; }
  float nearClipValue() const { return nearClip; }
  float fieldOfViewValue() const { return fieldOfView; }
  std::string trySetFarClip(float v);
  std::string trySetNearClip(float v);
  std::string trySetFieldOfView(float v);
  std::string clearModeName() const;
  std::string trySetClearModeName(std::string name);
};

}  // namespace eng
