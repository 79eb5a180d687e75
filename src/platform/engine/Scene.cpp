/*
 * Keeps the list of known scenes and switches between them. A load only notes the chosen
 * definition; applyPending later destroys the current scene, creates the next and runs its build
 * function. Objects in the survivors scene stay through a switch. Each Scene owns its root
 * objects, and they own their children.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace eng {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
Scene::~Scene() = default;

void Scene::adopt(std::unique_ptr<Object> o) {
  o->scene_ = this;
  o->parent_ = nullptr;
  roots_.push_back(std::move(o));
  Object::sceneShapeChanged();
}

// Gives up ownership of a root, or returns null if o is not a root here. The object's scene_ is
// left as it was until adopt on another scene sets it.
std::unique_ptr<Object> Scene::release(Object& o) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &o; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<Object> owned = std::move(*it);
  roots_.erase(it);
  Object::sceneShapeChanged();
  return owned;
}

namespace {
std::vector<SceneDef>& registry() {
  static std::vector<SceneDef> r;
  return r;
}
}  // namespace

void SceneRegistry::add(SceneDef def) {
  auto& r = registry();
  auto same = [&](const SceneDef& d) {
    // A negative index or an empty name counts as not given, so two definitions without an index
    // do not replace each other.
    return (def.buildIndex >= 0 && d.buildIndex == def.buildIndex) || (!def.name.empty() && d.name == def.name);
  };
  // A new definition can replace two old ones, one sharing its index and another its name.
  r.erase(std::remove_if(r.begin(), r.end(), same), r.end());
  r.push_back(std::move(def));
}

const SceneDef* SceneRegistry::find(int buildIndex) {
  for (auto& d : registry())
    if (d.buildIndex == buildIndex && buildIndex >= 0) return &d;
  return nullptr;
}

const SceneDef* SceneRegistry::find(const std::string& name) {
  for (auto& d : registry())
    if (d.name == name) return &d;
  return nullptr;
}

const std::vector<SceneDef>& SceneRegistry::all() { return registry(); }
void SceneRegistry::clear() { registry().clear(); }

SceneManager::SceneManager() : current_(std::make_unique<Scene>()) {}
SceneManager::~SceneManager() = default;

bool SceneManager::load(int buildIndex) {
  const SceneDef* d = SceneRegistry::find(buildIndex);
  if (!d) {
    Log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return false;
  }
  // A second load before the switch replaces the first.
  pending_ = d;
  return true;
}

bool SceneManager::load(const std::string& name) {
  const SceneDef* d = SceneRegistry::find(name);
  if (!d) {
    Log::error("Scene '" + name + "' is not in the build");
    return false;
  }
  pending_ = d;
  return true;
}

void SceneManager::unloadCurrent() {
  Engine& e = Engine::current();
  for (auto& r : current_->roots()) e.destroyNow(*r);
  // Queued destructions are finished while current_ still exists; after the reset it is null until
  // a new Scene is set.
  e.flushDestroyQueue();
  current_.reset();
}

void SceneManager::applyPending() {
  if (!pending_) return;
  const SceneDef* d = pending_;
  // Cleared before building, so a load requested by the build function is kept for the next call.
  pending_ = nullptr;
  Engine& e = Engine::current();
  unloadCurrent();
  current_ = std::make_unique<Scene>(d->buildIndex, d->name);
  ++loads_;
  // Lifecycle is held while the build function runs, and released once the scene's objects are in
  // place.
  e.holdLifecycle();
  if (d->build) d->build();
  e.releaseLifecycle();
}

void SceneManager::clearAll() {
  // Drops the objects directly, without the engine's destroy queue that unloadCurrent uses.
  current_->roots_.clear();
  survivors_.roots_.clear();
  pending_ = nullptr;
}

bool SceneManager::shows(const Object& o) const {
  if (!o.activeInHierarchy()) return false;
  const Object* root = &o;
  // Checks each ancestor on the way up, as a destroyed parent hides everything below it; the
  // topmost one is checked after the loop.
  for (; root->parent_; root = root->parent_)
    if (root->destroyed()) return false;
  return !root->destroyed() && (root->scene_ == current_.get() || root->scene_ == &survivors_);
}

// Gives the path of sibling positions from the root down, so comparing two paths orders objects
// parent first, then by place. With 3 current roots, the second child of the first survivor gets
// 1, then 3 + 0, reversed to {3, 1}.
std::vector<size_t> SceneManager::scenePlace(const Object& o) const {
  std::vector<size_t> place;
  const Object* at = &o;
  for (; at->parent_; at = at->parent_) {
    const auto& siblings = at->parent_->children_;
    place.push_back(static_cast<size_t>(
        std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == at; }) - siblings.begin()));
  }
  const auto& roots = at->scene_ == &survivors_ ? survivors_.roots() : current_->roots();
  // Survivors are numbered after the current scene's roots, the same order as in allRoots.
  const size_t before = at->scene_ == &survivors_ ? current_->roots().size() : 0;
  place.push_back(before + static_cast<size_t>(std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == at; }) -
                                               roots.begin()));
  std::reverse(place.begin(), place.end());
  return place;
}

std::vector<Object*> SceneManager::allRoots() const {
  std::vector<Object*> out;
  for (auto& r : current_->roots()) out.push_back(r.get());
  for (auto& r : survivors_.roots()) out.push_back(r.get());
  return out;
}

}  // namespace eng
