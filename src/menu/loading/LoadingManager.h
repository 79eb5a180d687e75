// The loading scene's controller: the bar fills over 7 s while the large banner shows and an
// interstitial is asked for after 1 s; the gameplay scene opens after 7 s. After a skipped
// level (`isskip`) no interstitial is asked for. The time scale is forced to 1 first, so a pause
// carried over from the gameplay scene cannot stall the loading.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Image.h"

class LoadingManager : public eng::Component {
 public:
  static inline eng::Ref<LoadingManager> instance;
  static inline bool isskip = false;

  eng::Ref<eng::Image> loadingFill;

  static constexpr double kSeconds = 7;
  static constexpr int kGameplayScene = 3;

  void created() override;
  void firstFrame() override;
  eng::Routine LoadScene();
  eng::Routine LoadSceneskip();

  static void reflect(eng::TypeBuilder<LoadingManager>& t);
};
