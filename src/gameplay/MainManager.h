// The menu's manager, as far as the gameplay scene needs it: the level number the menu hands
// over. It lives for the whole run and is not stored; the gameplay scene raises it for the next
// level. The menu's own operations join this class when the menu scene is built.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class MainManager : public eng::Component {
 public:
  static inline int levelIndex = 1;  // 1 to 60 in each mode

  static void reflect(eng::TypeBuilder<MainManager>& t);
};
