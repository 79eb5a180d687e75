// Scene objects: a name, a tag, an active flag, a transform, children in order, components.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {

namespace detail {
// Whether component `c` is a `wanted`, remembered for its class: a dynamic_cast that fails
// compares type names along the whole class chain, and every frame asks the same few
// questions thousands of times. `check` answers a question not asked before. A small table per
// thread, keyed by the two classes' type descriptors (which live as long as the program); the
// first place a question may sit in is looked at here, in line, the rest in componentIsFurther.
struct KindAnswer {
  const std::type_info* type = nullptr;
  const std::type_info* wanted = nullptr;
  bool is = false;
};
inline constexpr size_t kKindSlots = 1024;  // a power of two
inline thread_local std::array<KindAnswer, kKindSlots> kindAnswers{};
inline size_t kindHash(const std::type_info* type, const std::type_info* wanted) {
  return (reinterpret_cast<uintptr_t>(type) >> 4) * 0x9E3779B97F4A7C15ull ^ (reinterpret_cast<uintptr_t>(wanted) >> 4);
}
bool componentIsFurther(const Component& c, const std::type_info& wanted, bool (*check)(const Component&), size_t hash);
inline bool componentIs(const Component& c, const std::type_info& wanted, bool (*check)(const Component&)) {
  const std::type_info* type = &typeid(c);
  const size_t hash = kindHash(type, &wanted);
  const KindAnswer& a = kindAnswers[hash & (kKindSlots - 1)];
  if (a.type == type && a.wanted == &wanted) return a.is;
  return componentIsFurther(c, wanted, check, hash);
}
template <typename T>
bool isA(const Component& c) {
  if constexpr (std::is_base_of_v<T, Component>) return true;
  else return dynamic_cast<const T*>(&c) != nullptr;
}
// `c` known to be a `T`: the cast needs no second look at the class chain.
template <typename T>
T* as(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
  else return dynamic_cast<T*>(c);
}
// Whether `c` is a `T`; a component of exactly that class answers without the table.
template <typename T>
bool is(const Component& c) {
  return &typeid(c) == &typeid(T) || componentIs(c, typeid(T), &isA<T>);
}
// `c` as a `T`, or null.
template <typename T>
T* asA(Component& c) {
  return is<T>(c) ? as<T>(&c) : nullptr;
}
}  // namespace detail

class Scene;

class Object : public Referable {
 public:
  // Creates an object at the root of the current scene, or under `parent`.
  static Object& create(const std::string& name, Object* parent = nullptr);
  // Deep copy with children and components; references inside the copy point into the copy.
  static Object& instantiate(const Object& original, Object* parent = nullptr);
  // Destruction takes effect at the end of the frame (hidden hooks, routines ended, freed).
  static void destroy(Object& o);
  // "/Root/Child/Name" in the current scene or among the survivors; nullptr when absent.
  static Object* findPath(const std::string& path);
  static std::vector<Object*> findWithTag(const std::string& tag);

  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  // --- activity ------------------------------------------------------------------------------
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  bool destroyed() const { return destroyPending_; }
  void dontDestroyOnLoad();
  bool survivesSceneChanges() const { return survivor_; }

  // --- hierarchy -----------------------------------------------------------------------------
  Object* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  Object* child(const std::string& name) const;
  Object* find(const std::string& relativePath) const;  // "A/B/C"
  void setParent(Object* parent, bool keepWorldPose = true);
  std::string path() const;

  // --- transform -----------------------------------------------------------------------------
  Vec3 localPosition() const { return localPos_; }
  Quat localRotation() const { return localRot_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEuler() const { return localRot_.toEuler(); }
  void setLocalPosition(Vec3 p);
  void setLocalRotation(Quat q);
  void setLocalEuler(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
  void setLocalScale(Vec3 s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 euler() const { return rotation().toEuler(); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEuler(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
  void setPose(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  void translate(Vec3 d, bool localSpace = true);  // local: along the object's own axes
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  // Bumped on every change of this object's own transform or parent, from one clock shared by
  // every object (and set when it is made): a chain of parents whose stamps are all at most
  // the clock's value at some moment has not moved since. Physics uses it to spot moves.
  uint64_t transformStamp() const { return stamp_; }
  static uint64_t transformClock();
  // Bumped on every change of what a walk of the scenes meets: objects made, freed, moved in
  // the tree, shown or hidden or queued for destruction; components attached, removed, enabled
  // or disabled. While it stays the same, such a walk meets the same components in the same
  // order (their own fields and the transforms aside), so its result can be kept.
  static uint64_t sceneShapeStamp();
  static void sceneShapeChanged();
  // Moves watched from outside: physics marks each body's object and its parents, and every
  // change of a marked object's transform or parent adds one to watchedMoves(), so a step that
  // finds the count unchanged knows none of them moved. `count` marks (or, negative, unmarks)
  // this object and every parent.
  void watchMoves(int count);
  static uint64_t watchedMoves();
  // Whether moving this object moves a physics body (its own or one below it).
  bool movesWatched() const { return moveWatchers_ > 0; }

  // --- components ----------------------------------------------------------------------------
  template <typename T, typename... A>
  T& add(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <typename T>
  T* get() const {
    for (auto& c : components_)
      if (detail::is<T>(*c)) return detail::as<T>(c.get());
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (detail::is<T>(*c)) out.push_back(detail::as<T>(c.get()));
    return out;
  }
  template <typename T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto p = get<T>()) return p;
    for (auto& ch : children_)
      if (auto p = ch->getInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <typename T>
  T* getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (auto p = o->get<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component& attach(std::unique_ptr<Component> c);
  void removeComponent(Component& c);  // immediate: hidden hook, then freed at frame end

 private:
  friend class Engine;
  friend class Lifecycle;
  friend class SceneManager;
  friend class Scene;
  Object() = default;

  void refreshActive(bool parentActive);

  Scene* scene_ = nullptr;
  Object* parent_ = nullptr;
  uint64_t stamp_ = 0;  // beside the parent: physics reads the two up every body's chain each step
  int moveWatchers_ = 0;  // marks on this object and below (watchMoves)
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPos_{};
  Quat localRot_{};
  Vec3 localScale_{1, 1, 1};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool survivor_ = false;
};

}  // namespace eng
