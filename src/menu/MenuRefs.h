// Authored references as the menu behaviours use them: an operation that assumes its objects are
// set still must not crash on a half-authored scene, so an empty reference is skipped.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace menu {

inline void setShown(const eng::Ref<eng::Object>& o, bool on) {
  if (eng::Object* p = o.get()) p->setActive(on);
}

inline bool shown(const eng::Ref<eng::Object>& o) { return o && o->activeInHierarchy(); }

}  // namespace menu
