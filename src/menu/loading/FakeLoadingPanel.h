// The percentage label of the menu's loading overlay, written from its bar every frame.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class FakeLoadingPanel : public eng::Component {
 public:
  eng::Ref<eng::Image> fillBar;
  eng::Ref<eng::Text> percentText;
  eng::Ref<eng::Object> topBar;
  eng::Ref<eng::Object> fakeImage;

  void frame() override;
  void killThis();

  static void reflect(eng::TypeBuilder<FakeLoadingPanel>& t);
};
