// Puts every listed label in one font, on the first frame and again every frame after.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

class ChangeAllText : public eng::Component {
 public:
  static inline eng::Ref<ChangeAllText> instance;

  std::vector<eng::Ref<eng::Text>> Texts;
  std::string newFont;  // a font name, as labels name theirs

  void created() override;
  void firstFrame() override;
  void frame() override;

  static void reflect(eng::TypeBuilder<ChangeAllText>& t);

 private:
  void applyFont();
  bool updateLogged_ = false;
};
