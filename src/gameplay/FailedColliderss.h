// A crash object: the bus touching it fails the level (while the level can still fail).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class FailedColliderss : public eng::Component {
 public:
  void contactBegin(eng::Object& other) override;

  static void reflect(eng::TypeBuilder<FailedColliderss>& t);
};
