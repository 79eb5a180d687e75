// The fortune wheel panel: a free turn after a cool-down, a paid turn for TurnCost coins, or a
// turn for a watched video. The sector is drawn by weight before the wheel turns; the wheel
// turns five times and more for 4 s (ease-in-out, game time) and stops on it, and the
// sector's action pays its coins and offers to double them with another video.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "rewards/FortuneWheelSector.h"

class FortuneWheelManager : public eng::Component {
 public:
  static inline eng::Ref<FortuneWheelManager> instance;
  static constexpr const char* LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";  // keys::LastFreeTurnTimeTicks
  static constexpr float kSpinSeconds = 4;
  static constexpr int kExtraTurnsDegrees = 1800;

  eng::Ref<eng::Button> PaidTurnButton;
  eng::Ref<eng::Object> adBtn;
  eng::Ref<eng::Object> backBnt;
  eng::Ref<eng::Button> FreeTurnButton;
  eng::Ref<eng::Object> Circle;
  eng::Ref<eng::Text> DeltaCoinsText;
  eng::Ref<eng::Text> CurrentCoinsText;
  eng::Ref<eng::Object> NextTurnTimerWrapper;
  eng::Ref<eng::Text> NextFreeTurnTimerText;
  eng::Ref<eng::Object> SpinPanel;
  int TurnCost = 500;
  bool _isStarted = false;
  std::vector<eng::Ref<FortuneWheelSector>> Sectors;
  float _finalAngle = 0;
  float _startAngle = 0;
  float _currentLerpRotationTime = 0;
  int TimerMaxHours = 0;
  int TimerMaxMinutes = 0;
  int TimerMaxSeconds = 10;
  int _timerRemainingHours = 0;
  int _timerRemainingMinutes = 0;
  int _timerRemainingSeconds = 0;
  int64_t _nextFreeTurnTime = 0;  // ticks of the local date-time
  bool IsPaidTurnEnabled = true;
  bool IsFreeTurnEnabled = true;
  bool _isFreeTurnAvailable = false;
  eng::Ref<FortuneWheelSector> _finalSector;
  eng::Ref<eng::Text> amountText;
  eng::Ref<eng::Object> adPanel;
  eng::Ref<eng::Object> claimPanel;
  int addedCoins = 0;

  void created() override;
  void frame() override;

  void TurnWheelButtonClick();
  void WatchAdToSpin();
  void SpinWheel();
  void DoubleONAd();
  void Doubled();
  void Claim();
  void RewardCoins(int awardCoins);
  void BackSpin();
  void SetNextFreeTime();
  void ResetTimer();

  // The stop angle of each of n sectors: (360 div n) x (i + 1).
  static std::vector<int> sectorAngles(int n);
  // The first sector whose running sum of weights reaches r; 0 when none does.
  static int pickSector(const std::vector<int>& weights, int r);
  // The spin's ease-in-out share after t seconds of a 4 s turn, 0..1.
  static float spinEase(float t);

  static void reflect(eng::TypeBuilder<FortuneWheelManager>& t);

 private:
  void TurnWheel(bool isFree);
  void TurnWheelForFree() { TurnWheel(true); }
  void TurnWheelForCoins() { TurnWheel(false); }
  void ShowTurnButtons();
  void UpdateFreeTurnTimer();
  void advanceSpin();
  void finishSpin();
  eng::Routine HideCoinsDelta();
  eng::Routine UpdateCoinsAmount();
  void EnableButton(eng::Button* button);
  void DisableButton(eng::Button* button);
  void EnableFreeTurnButton() { EnableButton(FreeTurnButton.get()); }
  void DisableFreeTurnButton() { DisableButton(FreeTurnButton.get()); }
  void EnablePaidTurnButton() { EnableButton(PaidTurnButton.get()); }
  void DisablePaidTurnButton() { DisableButton(PaidTurnButton.get()); }
  void ShowFreeTurnButton();
  void ShowPaidTurnButton();
  // The stored time of the last free turn; nothing when absent, unreadable or in the future
  // (changed outside the game), with one line when `report` is set.
  std::optional<int64_t> lastFreeTurn(bool report) const;
  void showDelta(const std::string& text);

  // Made at the first turn, so a wheel that only sits in a scene takes no seed from the
  // engine-wide sequence (the level's own draws stay as they were).
  std::optional<eng::Random> rand;
};
