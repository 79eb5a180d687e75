// The start-up progress bar: it fills over 13 s, shows its percentage, asks the ads manager for
// the launch app-open ad once it is 80 % full and the manager is initialised (once per bar),
// and 10 s after it is full tells the manager that no app-open ad may show any more.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

class LoadingBar : public eng::Component {
 public:
  static inline eng::Ref<LoadingBar> instance;

  eng::Ref<eng::Image> fillBar;
  eng::Ref<eng::Text> percentText;
  eng::Ref<eng::Object> loadingBar;  // the whole overlay, hidden when the bar is full
  eng::Ref<eng::Object> InternetImage;
  eng::Ref<eng::Object> checkInternet;
  bool isAppOpen = false;

  static constexpr double kFillSeconds = 13;
  static constexpr float kAppOpenPercent = 80;
  static constexpr double kKillAfter = 10;

  void created() override;
  void firstFrame() override;
  void frame() override;

  void falseLoadingBar();
  eng::Routine KillAppOpen();

  static void reflect(eng::TypeBuilder<LoadingBar>& t);
};
