// Collider components: the shapes a scene object takes part in physics with. A collider under
// an object with a RigidBody (on the object or a parent) is part of that body; any other
// collider is static, and turns kinematic the first time its object is moved. A trigger
// collider never blocks anything: it reports what enters it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/physics/FreshOnCopy.h"
#include "platform/physics/PhysicsBody.h"

class btCollisionShape;

namespace eng {

class RigidBody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vec3 center;  // shape centre in the object's local frame

  void shown() override;
  void hidden() override;

  // The Bullet shape at the given object scale, or null with the reason in `why`.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& why) const = 0;
  std::string describe() const;  // "BoxCollider on /Wall", for messages

  template <typename T>
  static void reflect(TypeBuilder<T>& t) {
    t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
  }

 private:
  friend class PhysicsWorld;
  struct Runtime {
    PhysicsBody body;             // its own body, when not part of a rigid body
    Ref<RigidBody> attachedTo;    // the rigid body whose compound holds it
    bool rejected = false;        // the shape was refused and the reason logged
  };
  FreshOnCopy<Runtime> runtime_;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& why) const override;
  static void reflect(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& why) const override;
  static void reflect(TypeBuilder<SphereCollider>& t);
};

// A cylinder with round caps; `height` includes the caps, `direction` is its axis (0 x, 1 y, 2 z).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& why) const override;
  static void reflect(TypeBuilder<CapsuleCollider>& t);
};

// The convex hull of a point cloud in the object's local frame (at least four points, not flat).
class ConvexHullCollider : public Collider {
 public:
  std::vector<Vec3> points;
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& why) const override;
  static void reflect(TypeBuilder<ConvexHullCollider>& t);
};

}  // namespace eng
