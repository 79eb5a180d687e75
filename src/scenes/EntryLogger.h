// Sandbox probe on a trigger volume: logs a line each time an object with the tag enters it.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"

class EntryLogger : public eng::Component {
 public:
  std::string tagFilter = "Player";
  std::string message = "trigger entered";

  void triggerEnter(eng::Object& other) override;
  static void reflect(eng::TypeBuilder<EntryLogger>& t);
};
