/*
 * Builds and edits the object tree, in which a parent or a scene owns each object through a
 * unique_ptr. Only local transforms are stored; world values are worked out through the parents on
 * each call. Changes of activity, new components and destruction are passed to the current Engine,
 * so one must exist before objects are made. Three global counters record changes: the transform
 * clock gives each object its stamp, the watched-move count rises when a marked object moves, and
 * the scene shape stamp rises when the tree or its components change.
 */
#include "platform/engine/Object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflection.h"

namespace eng {

// An answer depends on the component's class alone; a question that finds its neighbourhood
// full is answered afresh.
bool detail::componentIsFurther(const Component& c, const std::type_info& wanted, bool (*check)(const Component&),
                                size_t hash) {
  constexpr size_t kProbes = 8;
  const std::type_info* type = &typeid(c);
  for (size_t i = 0; i < kProbes; ++i) {
    // The mask wraps the probe round the table's end: a hash landing on slot 1022 tries 1022,
    // 1023, then 0 to 5.
    KindAnswer& a = kindAnswers[(hash + i) & (kKindSlots - 1)];
    if (a.type == type && a.wanted == &wanted) return a.is;
    // Slots are filled in probe order and not emptied here, so an empty one proves the question is
    // not stored further on.
    if (!a.type) {
      a = {type, &wanted, check(c)};
      return a.is;
    }
  }
  return check(c);
}

namespace {
uint64_t g_watchedMoves = 0;
uint64_t g_transformClock = 0;
uint64_t g_sceneShape = 0;
}  // namespace

uint64_t Object::transformClock() { return g_transformClock; }
uint64_t Object::sceneShapeStamp() { return g_sceneShape; }
void Object::sceneShapeChanged() { ++g_sceneShape; }

// ---------------------------------------------------------------------------------------------
// Creation, copying, destruction

Object& Object::create(const std::string& name, Object* parent) {
  auto o = std::unique_ptr<Object>(new Object());
  o->name = name;
  o->stamp_ = ++g_transformClock;
  sceneShapeChanged();
  // Taken before the unique_ptr is moved away; the object itself stays at the same address.
  Object& ref = *o;
  Engine& e = Engine::current();
  if (parent) {
    ref.parent_ = parent;
    ref.scene_ = parent->scene_;
    ref.survivor_ = parent->survivor_;
    parent->children_.push_back(std::move(o));
  } else {
    e.scenes().current().adopt(std::move(o));
  }
  ref.activeInHierarchy_ = false;
  bool parentActive = parent ? parent->activeInHierarchy_ : true;
  if (parentActive) e.objectActivated(ref);
  return ref;
}

namespace {

// Copies `src` and its subtree under `parent` (not yet activated), recording the mapping.
Object& copyTree(const Object& src, Object* parent, std::unordered_map<const void*, void*>& map,
                 std::vector<std::pair<const Component*, Component*>>& comps) {
  // The source's local values are copied as they are, so the new root's world pose depends on
  // `parent` until instantiate sets it.
  Object& dst = Object::create(src.name, parent);
  dst.tag = src.tag;
  dst.layer = src.layer;
  dst.setLocalPosition(src.localPosition());
  dst.setLocalRotation(src.localRotation());
  dst.setLocalScale(src.localScale());
  if (!src.activeSelf()) dst.setActive(false);
  map[&src] = &dst;
  for (auto& c : src.components()) {
    const TypeInfo* t = Reflection::of(*c);
    // A component skipped here gets no entry in the map, so copied references to it still point at
    // the original.
    if (!t || !t->clone) {
      Log::error("Cannot copy a component of " + src.path() + ": its class is not registered for copying");
      continue;
    }
    Component& copy = dst.attach(t->clone(*c));
    // Stored as Component pointers, the type remapValue casts back to; a void pointer made from
    // another base could hold a different address.
    map[c.get()] = &copy;
    comps.emplace_back(c.get(), &copy);
  }
  for (auto& ch : src.children()) copyTree(*ch, &dst, map, comps);
  return dst;
}

// Swaps a reference to something inside the copied tree for its copy and leaves the rest alone. If
// A with child B is copied, a field pointing to B now points to B's copy, while one pointing to an
// outside C still points to C. Lists are handled element by element.
Value remapValue(const Value& v, const std::unordered_map<const void*, void*>& map) {
  if (auto o = v.as<Object*>()) {
    auto it = map.find(*o);
    return it == map.end() ? v : Value(static_cast<Object*>(it->second));
  }
  if (auto c = v.as<Component*>()) {
    auto it = map.find(*c);
    return it == map.end() ? v : Value(static_cast<Component*>(it->second));
  }
  if (auto l = v.as<ValueList>()) {
    ValueList out;
    out.reserve(l->size());
    for (auto& e : *l) out.push_back(remapValue(e, map));
    return out;
  }
  return v;
}

}  // namespace

Object& Object::instantiate(const Object& original, Object* parent) {
  Engine& e = Engine::current();
  // Held until the second pass is done, because until then the copied components may still refer
  // to the original tree.
  e.holdLifecycle();
  std::unordered_map<const void*, void*> map;
  std::vector<std::pair<const Component*, Component*>> comps;
  Object& copy = copyTree(original, parent, map, comps);
  // Matches the original's world position and rotation, whatever the new parent; the local scale
  // stays as copied. An original at local (1,0,0) under an unrotated, unscaled parent at (5,0,0),
  // copied to the root, lands at (6,0,0).
  copy.setPose(original.position(), original.rotation());
  // A separate pass, since a field may refer to a child that is copied later than the component
  // holding it.
  for (auto& [src, dst] : comps) {
    const TypeInfo* t = Reflection::of(*dst);
    for (auto& f : t->fields) {
      if (!f.isReference || f.isStatic) continue;
      std::string err = f.set(dst, remapValue(f.get(src), map));
      if (!err.empty()) Log::error("Copy of " + copy.path() + ": field " + f.name + ": " + err);
    }
  }
  e.releaseLifecycle();
  return copy;
}

void Object::destroy(Object& o) {
  if (o.destroyPending_) return;
  Engine::current().queueDestroy(o);
}

Object::~Object() {
  sceneShapeChanged();
  // The engine may already be gone when objects are freed at shutdown, hence the check.
  if (destroyPending_ && Engine::exists()) Engine::current().objectFreed(*this);
  // Children first, then components: mirrors the order in which they were made.
  children_.clear();
  components_.clear();
}

Object* Object::findPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return nullptr;
  // "/Root/A/B" splits into the root name "Root" and the tail "A/B". Roots may share a name, so a
  // root without the tail does not end the search.
  std::string rest = path.substr(1);
  std::string rootName = rest.substr(0, rest.find('/'));
  std::string tail = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
  for (Object* root : Engine::current().scenes().allRoots()) {
    if (root->name != rootName || root->destroyPending_) continue;
    if (tail.empty()) return root;
    if (Object* o = root->find(tail)) return o;
  }
  return nullptr;
}

std::vector<Object*> Object::findWithTag(const std::string& tag) {
  std::vector<Object*> out;
  std::function<void(Object&)> walk = [&](Object& o) {
    // An object that does not match, even an inactive one, still has its children visited.
    if (o.activeInHierarchy_ && !o.destroyPending_ && o.tag == tag) out.push_back(&o);
    for (auto& c : o.children_) walk(*c);
  };
  for (Object* r : Engine::current().scenes().allRoots()) walk(*r);
  return out;
}

// ---------------------------------------------------------------------------------------------
// Activity

void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  sceneShapeChanged();
  // Under an inactive parent only the object's own flag changes, and the engine is not told. A
  // root counts as having an active parent only while it is in a scene.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
  bool now = on && parentActive;
  if (now == activeInHierarchy_) return;
  Engine& e = Engine::current();
  if (now) e.objectActivated(*this);
  else e.objectDeactivated(*this);
}

void Object::dontDestroyOnLoad() {
  if (parent_) {
    Log::error("dontDestroyOnLoad only works for root objects: " + path());
    return;
  }
  if (survivor_) return;
  Engine& e = Engine::current();
  sceneShapeChanged();
  Scene* from = scene_;
  // Ownership passes through `owned`, so the object is not freed between the two scenes.
  auto owned = from->release(*this);
  e.scenes().survivors().adopt(std::move(owned));
  std::function<void(Object&)> mark = [&](Object& o) {
    o.survivor_ = true;
    for (auto& c : o.children_) mark(*c);
  };
  // The whole subtree is marked; children created under it later take the flag from their parent
  // in create.
  mark(*this);
}

void Object::refreshActive(bool parentActive) { activeInHierarchy_ = activeSelf_ && parentActive; }

// ---------------------------------------------------------------------------------------------
// Hierarchy

Object* Object::child(const std::string& n) const {
  for (auto& c : children_)
    if (c->name == n && !c->destroyPending_) return c.get();
  return nullptr;
}

// Takes one name per turn: "A/B" looks up "A" from 0, then "B" from 2. A missing part makes `o`
// null and ends the loop. An empty path looks for a child with an empty name.
Object* Object::find(const std::string& relativePath) const {
  const Object* o = this;
  size_t start = 0;
  while (o && start <= relativePath.size()) {
    size_t slash = relativePath.find('/', start);
    std::string part = relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    o = o->child(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(o);
}


void Object::setParent(Object* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // The walk starts at the new parent itself, so an object cannot become its own parent either. A
  // cycle would make every walk up the parents endless.
  for (Object* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::error("Cannot parent " + path() + " under its own descendant");
      return;
    }
  // Read before the object is relinked, because these are computed through parent_.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  bool wasActive = activeInHierarchy_;

  // The marks below this object move to the new parents with it.
  if (parent_ && moveWatchers_) parent_->watchMoves(-moveWatchers_);
  std::unique_ptr<Object> owned;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [&](auto& c) { return c.get() == this; });
    // Moved out before the erase, which would otherwise free the object and its subtree.
    owned = std::move(*it);
    sib.erase(it);
  } else {
    owned = scene_->release(*this);
  }
  parent_ = newParent;
  stamp_ = ++g_transformClock;
  sceneShapeChanged();
  // The old parents lost these marks above; the new ones gain the same number, so each count still
  // covers its whole subtree.
  if (moveWatchers_) {
    if (newParent) newParent->watchMoves(moveWatchers_);
    ++g_watchedMoves;
  }
  if (newParent) {
    scene_ = newParent->scene_;
    newParent->children_.push_back(std::move(owned));
  } else {
    Scene& target = survivor_ ? Engine::current().scenes().survivors() : Engine::current().scenes().current();
    target.adopt(std::move(owned));
  }
  if (keepWorldPose) {
    setPose(wp, wr);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    // Divides the new parent's scale out: world scale 2 under a parent of 4 gives local 0.5. An
    // axis where the parent's scale is 0 takes the world value undivided.
    setLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
  }
  bool parentActive = newParent ? newParent->activeInHierarchy_ : true;
  bool now = activeSelf_ && parentActive;
  Engine& e = Engine::current();
  // Compared with the state before the move, so the engine hears only of a real change.
  if (now && !wasActive) e.objectActivated(*this);
  else if (!now && wasActive) e.objectDeactivated(*this);
}

std::string Object::path() const {
  std::string p = "/" + name;
  for (Object* o = parent_; o; o = o->parent_) p = "/" + o->name + p;
  return p;
}

// ---------------------------------------------------------------------------------------------
// Transform

uint64_t Object::watchedMoves() { return g_watchedMoves; }

// Each parent's count is the sum of the marks below it, so every mark needs a matching negative
// call.
void Object::watchMoves(int count) {
  for (Object* o = this; o; o = o->parent_) o->moveWatchers_ += count;
}

void Object::setLocalPosition(Vec3 p) {
  localPos_ = p;
  // The stamp advances even when the new value equals the old one.
  stamp_ = ++g_transformClock;
  if (moveWatchers_) ++g_watchedMoves;
}
void Object::setLocalRotation(Quat q) {
  // Normalized so that rounding in repeated products does not build up into a quaternion that is
  // no longer a pure rotation.
  localRot_ = q.normalized();
  stamp_ = ++g_transformClock;
  if (moveWatchers_) ++g_watchedMoves;
}
void Object::setLocalScale(Vec3 s) {
  localScale_ = s;
  stamp_ = ++g_transformClock;
  if (moveWatchers_) ++g_watchedMoves;
}

Vec3 Object::position() const {
  return parent_ ? parent_->transformPoint(localPos_) : localPos_;
}

Quat Object::rotation() const { return parent_ ? parent_->rotation() * localRot_ : localRot_; }

Vec3 Object::lossyScale() const {
  // A per-axis product, which cannot express the skew of a rotated child under an unevenly scaled
  // parent.
  return parent_ ? Vec3::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Object::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

// World rotation is parent times local, so the parent's inverse goes on the left.
void Object::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

void Object::setPose(Vec3 p, Quat q) {
  setPosition(p);
  setRotation(q);
}

void Object::translate(Vec3 d, bool localSpace) {
  // The step is rotated but not scaled: its length is in world units.
  if (localSpace) setPosition(position() + rotation() * d);
  else setPosition(position() + d);
}

Vec3 Object::transformPoint(Vec3 local) const {
  // Scale, then rotate, then move: at (1,0,0) with scale 2 and no rotation, (1,1,1) becomes
  // (3,2,2).
  return position() + rotation() * Vec3::scale(lossyScale(), local);
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
  Vec3 d = rotation().inverse() * (world - position());
  Vec3 s = lossyScale();
  // Undoes transformPoint in reverse order. An axis with scale 0 has no inverse and gives 0
  // instead of dividing by it.
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

// ---------------------------------------------------------------------------------------------
// Components

Component& Object::attach(std::unique_ptr<Component> c) {
  // Set before the engine is told, so the component already knows its object.
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  sceneShapeChanged();
  Engine::current().componentAttached(ref);
  return ref;
}

void Object::removeComponent(Component& c) {
  auto it = std::find_if(components_.begin(), components_.end(), [&](auto& p) { return p.get() == &c; });
  if (it == components_.end()) return;
  // Ownership goes to the engine's queue, so the component outlives its place in the list; get no
  // longer finds it from here on.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  sceneShapeChanged();
  Engine::current().queueDestroy(std::move(owned));
}

}  // namespace eng
