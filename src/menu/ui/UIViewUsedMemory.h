// A label with the memory the game uses, read from the memory-checker plug-in every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class UIViewUsedMemory : public eng::Component {
 public:
  void frame() override;

  // "11264KB  11MB"; "Memory: n/a" where the plug-in gives no figure.
  static std::string label(std::optional<int64_t> kilobytes);

  static void reflect(eng::TypeBuilder<UIViewUsedMemory>& t);

 private:
  eng::Ref<eng::Text> memoryText;
};
