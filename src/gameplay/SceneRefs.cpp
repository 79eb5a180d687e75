/*
 * Switches an object on or off through required, which handles empty references.
 */
#include "gameplay/SceneRefs.h"

namespace gameplay {

void setShown(const eng::Ref<eng::Object>& o, const char* field, bool on) {
  if (eng::Object* p = required(o, field)) p->setActive(on);
}

}  // namespace gameplay
