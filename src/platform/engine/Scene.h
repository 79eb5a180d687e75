// Scenes: the registry of authored scenes (by build index and by name) and the manager that
// loads them. Loading replaces every object except those marked to survive scene changes;
// a load requested during a frame takes effect at the end of that frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Object;

class Scene {
 public:
  explicit Scene(int buildIndex = -1, std::string name = {});
  ~Scene();
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

  void adopt(std::unique_ptr<Object> o);
  std::unique_ptr<Object> release(Object& o);

 private:
  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<Object>> roots_;
  friend class SceneManager;
};

struct SceneDef {
  int buildIndex = -1;  // -1 for named test scenes
  std::string name;
  std::function<void()> build;  // creates the scene's objects with Object::create
};

class SceneRegistry {
 public:
  static void add(SceneDef def);
  static const SceneDef* find(int buildIndex);
  static const SceneDef* find(const std::string& name);
  static const std::vector<SceneDef>& all();
  static void clear();
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  // Requests a load; false (and an error line) when the scene is not in the build.
  bool load(int buildIndex);
  bool load(const std::string& name);
  bool loadPending() const { return pending_ != nullptr; }
  // Performs a requested load now (the engine calls it at the end of each frame).
  void applyPending();

  Scene& current() { return *current_; }
  Scene& survivors() { return survivors_; }
  int currentIndex() const { return current_->buildIndex(); }
  const std::string& currentName() const { return current_->name(); }
  uint64_t loads() const { return loads_; }  // scenes loaded so far, to tell a reload from staying
  std::vector<Object*> allRoots() const;
  // Whether a walk of allRoots() that skips inactive objects and those awaiting destruction
  // reaches `o`.
  bool shows(const Object& o) const;
  // Where such a walk meets `o` (parents before children): places compare in scene order.
  std::vector<size_t> scenePlace(const Object& o) const;
  void clearAll();  // engine shutdown: frees every object, survivors included

 private:
  void unloadCurrent();
  std::unique_ptr<Scene> current_;
  Scene survivors_{-2, "survivors"};
  const SceneDef* pending_ = nullptr;
  uint64_t loads_ = 0;
};

}  // namespace eng
