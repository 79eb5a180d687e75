// Every live component of one class, for the few kinds the window looks up every frame
// (cameras, canvases): finding them by walking the whole town costs more than drawing a
// panel. A class opts in by deriving from Instances<itself>; copies count as instances too.
// Main thread only, like the scene itself.
#pragma once

#include <algorithm>
#include <vector>

namespace eng {

class Object;

template <typename T>
class Instances {
 public:
  // Every constructed T, in no particular order (scene order is SceneManager::scenePlace).
  static std::vector<T*> all() {
    std::vector<T*> out;
    out.reserve(list().size());
    for (Instances* i : list()) out.push_back(static_cast<T*>(i));
    return out;
  }

 protected:
  Instances() { list().push_back(this); }
  Instances(const Instances&) : Instances() {}
  Instances& operator=(const Instances&) { return *this; }
  ~Instances() {
    std::vector<Instances*>& l = list();
    l.erase(std::find(l.begin(), l.end(), this));
  }

 private:
  // Never freed: instances may outlive any static taken apart at exit.
  static std::vector<Instances*>& list() {
    static auto* l = new std::vector<Instances*>;
    return *l;
  }
};

}  // namespace eng
