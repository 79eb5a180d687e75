/*
 * Runs a prize wheel: offers free, paid and video turns, draws a sector by weight, spins the wheel
 * and pays coins. Each frame chooses the buttons, counts down to the next free turn and moves a
 * running spin. TurnWheel fixes the result before anything moves; advanceSpin only animates
 * towards it, and finishSpin then invokes the sector's callback. The last free turn's time and the
 * coin balance live in the preference store, while addedCoins links a payout to its doubling.
 */
#include "rewards/FortuneWheelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "ads/AdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/WallClock.h"
#include "platform/engine/ui/Image.h"
#include "platform/sdk/CalendarTime.h"
#include "rewards/RewardedVideoAds.h"
#include "state/PrefKeys.h"

namespace {

constexpr int64_t kTicksPerMinute = 60 * sdk::kTicksPerSecond;
constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;

int64_t nowTicks() { return sdk::localTicks(eng::WallClock::now()); }

void setShown(const eng::Ref<eng::Object>& o, bool on) {
  if (eng::Object* p = o.get()) p->setActive(on);
}

}  // namespace

ENG_REGISTER_TYPE(FortuneWheelManager);

// --- creation and the cool-down ----------------------------------------------------------------

void FortuneWheelManager::created() {
  instance = this;
  if (CurrentCoinsText) CurrentCoinsText->text = "Coins";
  for (const auto& sector : Sectors) {
    FortuneWheelSector* s = sector.get();
    if (!s || !s->ValueTextObject) continue;
    if (auto* label = s->ValueTextObject->get<eng::Text>()) label->text = std::to_string(s->RewardValue);
  }
  if (!IsFreeTurnEnabled) {
    setShown(NextTurnTimerWrapper, false);
    return;
  }
  // Comes first because it also marks the free turn as unavailable; the DailyOn branch below may
  // then grant it.
  SetNextFreeTime();
  eng::PreferenceStore& store = eng::prefs();
  // A missing key counts as 1. Either grants a turn at once, whatever cool-down was just worked
  // out; another value leaves the countdown in charge.
  if (!store.hasKey(keys::DailyOn) || store.getInt(keys::DailyOn) == 1) {
    _isFreeTurnAvailable = true;
    _nextFreeTurnTime = 0;
    store.setInt(keys::DailyOn, 1);
  }
  // SetNextFreeTime has already logged a bad value, so this second look stays silent.
  if (!lastFreeTurn(false)) store.setString(LAST_FREE_TURN_TIME_NAME, std::to_string(nowTicks()));
}

// Gives the stored time only when it parses and is not in the future. A time ahead of the clock,
// as after the clock was set back, would stretch the wait beyond its full length, so it counts as
// absent.
std::optional<int64_t> FortuneWheelManager::lastFreeTurn(bool report) const {
  eng::PreferenceStore& store = eng::prefs();
  if (!store.hasKey(LAST_FREE_TURN_TIME_NAME)) return std::nullopt;
  const std::string text = store.getString(LAST_FREE_TURN_TIME_NAME);
  const std::optional<int64_t> ticks = sdk::parseTicks(text);
  if (ticks && *ticks <= nowTicks()) return ticks;
  if (report)
    eng::Log::error(std::string(LAST_FREE_TURN_TIME_NAME) + " \"" + text + "\" is not a past time: treated as absent");
  return std::nullopt;
}

// With a last turn at 10:00 and maxima of 3 h, 30 min and 0 s, the next is due at 13:30. Without a
// usable last turn the wait counts from now.
void FortuneWheelManager::SetNextFreeTime() {
  _timerRemainingHours = TimerMaxHours;
  _timerRemainingMinutes = TimerMaxMinutes;
  _timerRemainingSeconds = TimerMaxSeconds;
  const int64_t last = lastFreeTurn(true).value_or(nowTicks());
  _nextFreeTurnTime = last + TimerMaxHours * kTicksPerHour + TimerMaxMinutes * kTicksPerMinute +
                      TimerMaxSeconds * sdk::kTicksPerSecond;
  _isFreeTurnAvailable = false;
}

// Only the stored time goes; a countdown already running keeps its due time until SetNextFreeTime
// runs again.
void FortuneWheelManager::ResetTimer() { eng::prefs().deleteKey(LAST_FREE_TURN_TIME_NAME); }

void FortuneWheelManager::UpdateFreeTurnTimer() {
  if (_isFreeTurnAvailable) return;
  // Whole components of the time left, as a time span gives them (the days are not shown).
  _timerRemainingHours = static_cast<int>(((_nextFreeTurnTime - nowTicks()) / kTicksPerHour) % 24);
  // Remainders drop what the larger unit already shows: 3725 s left gives 1 h, 62 % 60 = 2 min and
  // 5 s, shown as 01:02:05.
  _timerRemainingMinutes = static_cast<int>(((_nextFreeTurnTime - nowTicks()) / kTicksPerMinute) % 60);
  _timerRemainingSeconds = static_cast<int>(((_nextFreeTurnTime - nowTicks()) / sdk::kTicksPerSecond) % 60);
  // Division truncates towards zero, so a due time already past gives zero or negative parts, and
  // this test takes both.
  if (_timerRemainingHours <= 0 && _timerRemainingMinutes <= 0 && _timerRemainingSeconds <= 0) {
    if (NextFreeTurnTimerText) NextFreeTurnTimerText->text = "Ready!";
    _isFreeTurnAvailable = true;
    return;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", _timerRemainingHours, _timerRemainingMinutes,
                _timerRemainingSeconds);
  if (NextFreeTurnTimerText) NextFreeTurnTimerText->text = buf;
}

// --- every frame -------------------------------------------------------------------------------

void FortuneWheelManager::frame() {
  // Uses the availability left by the previous frame: a timer that runs out below changes the
  // buttons one frame later.
  ShowTurnButtons();
  if (IsFreeTurnEnabled) UpdateFreeTurnTimer();
  if (_isStarted) advanceSpin();
}

// Sets the visibility of both buttons on each call, so what other methods do to it lasts only
// until the next frame. A free turn wins over a paid one; with neither, the free button stays
// visible but disabled.
void FortuneWheelManager::ShowTurnButtons() {
  if (_isFreeTurnAvailable) {
    ShowFreeTurnButton();
    EnableFreeTurnButton();
  } else if (IsPaidTurnEnabled) {
    ShowPaidTurnButton();
    if (_isStarted) DisablePaidTurnButton();
    else EnablePaidTurnButton();
  } else {
    ShowFreeTurnButton();
    DisableFreeTurnButton();
  }
}

void FortuneWheelManager::EnableButton(eng::Button* button) {
  if (!button) return;
  button->setInteractable(true);
  if (auto* image = button->object().get<eng::Image>()) image->color = {1, 1, 1, 1};
}

void FortuneWheelManager::DisableButton(eng::Button* button) {
  if (!button) return;
  button->setInteractable(false);
  if (auto* image = button->object().get<eng::Image>()) image->color = {1, 1, 1, 0.5f};
}

void FortuneWheelManager::ShowFreeTurnButton() {
  if (FreeTurnButton) FreeTurnButton->object().setActive(true);
  if (PaidTurnButton) PaidTurnButton->object().setActive(false);
}

void FortuneWheelManager::ShowPaidTurnButton() {
  if (PaidTurnButton) PaidTurnButton->object().setActive(true);
  if (FreeTurnButton) FreeTurnButton->object().setActive(false);
}

// --- turns -------------------------------------------------------------------------------------

void FortuneWheelManager::TurnWheelButtonClick() {
  if (_isFreeTurnAvailable) {
    setShown(adBtn, false);
    setShown(backBnt, false);
    if (PaidTurnButton) PaidTurnButton->object().setActive(false);
    TurnWheelForFree();
  } else if (IsPaidTurnEnabled) {
    // Set on each paid click because SpinWheel leaves it at 0. With 499 coins the click does
    // nothing, with 500 it goes ahead.
    TurnCost = 500;
    if (eng::prefs().getInt(keys::Coins, 0) < TurnCost) return;
    TurnWheelForCoins();
    setShown(adBtn, false);
    setShown(backBnt, false);
    if (PaidTurnButton) PaidTurnButton->object().setActive(false);
  }
}

// The videos pay the turn and the doubling on this wheel, whatever option code stands.
void FortuneWheelManager::WatchAdToSpin() {
  // The wheel may be gone when the payout runs, so the callback holds a Ref and looks it up again
  // instead of capturing `this`.
  RewardedVideoAds::askForKind(19, [wheel = eng::Ref<FortuneWheelManager>(this)] {
    if (FortuneWheelManager* w = wheel.get()) w->SpinWheel();
  });
}

void FortuneWheelManager::DoubleONAd() {
  RewardedVideoAds::askForKind(20, [wheel = eng::Ref<FortuneWheelManager>(this)] {
    if (FortuneWheelManager* w = wheel.get()) w->Doubled();
  });
}

void FortuneWheelManager::SpinWheel() {
  // Must be cleared before the turn, since TurnWheel reads it when it charges coins.
  TurnCost = 0;
  TurnWheelForCoins();
}

// Angle i belongs to Sectors[i]. The step is a whole number of degrees: 8 sectors give 45, 90 and
// so on up to 360.
std::vector<int> FortuneWheelManager::sectorAngles(int n) {
  std::vector<int> angles;
  for (int i = 0; i < n; ++i) angles.push_back((360 / n) * (i + 1));
  return angles;
}

// Walks the running sum until it reaches r. Weights 10, 20 and 70 give sector 0 for r from 1 to
// 10, sector 1 for 11 to 30 and sector 2 for 31 to 100. An r above the sum, as when the weights
// are all 0, falls back to sector 0.
int FortuneWheelManager::pickSector(const std::vector<int>& weights, int r) {
  int64_t sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (sum >= r) return static_cast<int>(i);
  }
  return 0;
}

void FortuneWheelManager::TurnWheel(bool isFree) {
  _currentLerpRotationTime = 0;
  const int n = static_cast<int>(Sectors.size());
  // Leaves before a spin starts and before a turn is stored or charged.
  if (n == 0) {
    eng::Log::error("FortuneWheelManager has no Sectors");
    return;
  }
  const std::vector<int> angles = sectorAngles(n);
  std::vector<int> weights;
  // An empty entry keeps its place with weight 0, so indices still match Sectors and angles.
  for (const auto& s : Sectors) weights.push_back(s ? s->Probability : 0);
  const int64_t total = std::accumulate(weights.begin(), weights.end(), int64_t{0});
  // 1 .. total - 1; a total below 2 leaves only 1 to draw.
  if (!rand) rand.emplace();
  const int r = rand->range(1, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
  const int chosen = pickSector(weights, r);
  _finalSector = Sectors[static_cast<size_t>(chosen)];
  // An absolute angle, not a distance from where the wheel stands; advanceSpin subtracts
  // _startAngle.
  _finalAngle = static_cast<float>(angles[static_cast<size_t>(chosen)] + kExtraTurnsDegrees);
  _isStarted = true;

  if (isFree) {
    // Stored before the call below, which reads it back as the last turn.
    eng::prefs().setString(LAST_FREE_TURN_TIME_NAME, std::to_string(nowTicks()));
    SetNextFreeTime();
  } else {
    eng::addToInt(eng::prefs(), keys::Coins, -static_cast<int64_t>(TurnCost));
    showDelta("-" + std::to_string(TurnCost));
    startRoutine(HideCoinsDelta(), "HideCoinsDelta");
    startRoutine(UpdateCoinsAmount(), "UpdateCoinsAmount");
  }
}

// Takes t in seconds: x runs from 0 to 1 over 4 seconds, with no speed at either end. At t = 2, x
// is 0.5 and the result is 0.125 * (0.5 * (3 - 15) + 10) = 0.5. The clamp holds times outside that
// span to 0 or 1.
float FortuneWheelManager::spinEase(float t) {
  const float x = t * 0.25f;
  const float e = x * x * x * (x * (6 * x - 15) + 10);
  return std::clamp(e, 0.0f, 1.0f);
}

void FortuneWheelManager::advanceSpin() {
  const float t = _currentLerpRotationTime + eng::gameTime().delta;
  _currentLerpRotationTime = t;
  eng::Object* wheel = Circle.get();
  // A missing wheel ends the spin at once, so a turn already taken still reaches its reward
  // callback.
  if (t > kSpinSeconds || !wheel || wheel->localEuler().z == _finalAngle) {
    finishSpin();
    return;
  }
  // From 90 to 1890, half progress gives 90 + 1800 * 0.5 = 990 degrees.
  wheel->setLocalEuler({0, 0, _startAngle + (_finalAngle - _startAngle) * spinEase(t)});
}

void FortuneWheelManager::finishSpin() {
  _currentLerpRotationTime = kSpinSeconds;
  // Cleared before the callback, so a turn started from inside it is not cancelled here.
  _isStarted = false;
  // Folded into one turn for the next spin to start from: 1890 becomes 90.
  _startAngle = std::fmod(_finalAngle, 360.0f);
  if (FortuneWheelSector* s = _finalSector.get()) s->RewardCallback.invoke("FortuneWheelSector on " + s->object().path() + ": RewardCallback");
  startRoutine(HideCoinsDelta(), "HideCoinsDelta");
}

// --- payouts -----------------------------------------------------------------------------------

void FortuneWheelManager::RewardCoins(int awardCoins) {
  setShown(adBtn, true);
  setShown(backBnt, true);
  if (PaidTurnButton) PaidTurnButton->object().setActive(true);
  // Set before Claim, which pays this amount and names it in its text.
  addedCoins = awardCoins;
  Claim();
  eng::Log::print("Here");
  showDelta("+" + std::to_string(awardCoins));
  startRoutine(UpdateCoinsAmount(), "UpdateCoinsAmount");
}

// Pays as well as announces; addedCoins is kept afterwards for Doubled.
void FortuneWheelManager::Claim() {
  if (amountText) amountText->text = "You Got " + std::to_string(addedCoins) + " Coins Watch ad to Double your Reward!";
  setShown(adPanel, true);
  eng::addToInt(eng::prefs(), keys::Coins, addedCoins);
}

// Adds the same amount again: after a prize of 200, Claim has paid 200 and this brings it to 400.
void FortuneWheelManager::Doubled() {
  setShown(claimPanel, true);
  eng::addToInt(eng::prefs(), keys::Coins, addedCoins);
}

void FortuneWheelManager::BackSpin() {
  if (SpinPanel) SpinPanel->setLocalScale({0, 0, 0});
  if (AdsManager* ads = AdsManager::Instance.get()) ads->showInterstitialAd_WithTimer(1);
}

void FortuneWheelManager::showDelta(const std::string& text) {
  if (!DeltaCoinsText) return;
  DeltaCoinsText->text = text;
  DeltaCoinsText->object().setActive(true);
}

eng::Routine FortuneWheelManager::HideCoinsDelta() {
  co_await eng::seconds(1);
  if (DeltaCoinsText) DeltaCoinsText->object().setActive(false);
}

// Reads the stored balance afresh each frame for half a second of game time, so payments made
// meanwhile appear; the call after the loop picks up a change made during the last wait.
eng::Routine FortuneWheelManager::UpdateCoinsAmount() {
  auto showBalance = [this] {
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(eng::prefs().getInt(keys::Coins, 0));
  };
  for (float elapsed = 0; elapsed < 0.5f; elapsed += eng::gameTime().delta) {
    showBalance();
    co_await eng::endOfFrame();
  }
  showBalance();
}

// The due time is exposed only as read-only decimal text; through this table it changes by way of
// operations such as SetNextFreeTime. Claim, Doubled and RewardCoins can be called by name, and
// each call pays.
void FortuneWheelManager::reflect(eng::TypeBuilder<FortuneWheelManager>& t) {
  t.instance(&FortuneWheelManager::instance)
      .field("PaidTurnButton", &FortuneWheelManager::PaidTurnButton)
      .field("adBtn", &FortuneWheelManager::adBtn)
      .field("backBnt", &FortuneWheelManager::backBnt)
      .field("FreeTurnButton", &FortuneWheelManager::FreeTurnButton)
      .field("Circle", &FortuneWheelManager::Circle)
      .field("DeltaCoinsText", &FortuneWheelManager::DeltaCoinsText)
      .field("CurrentCoinsText", &FortuneWheelManager::CurrentCoinsText)
      .field("NextTurnTimerWrapper", &FortuneWheelManager::NextTurnTimerWrapper)
      .field("NextFreeTurnTimerText", &FortuneWheelManager::NextFreeTurnTimerText)
      .field("SpinPanel", &FortuneWheelManager::SpinPanel)
      .field("TurnCost", &FortuneWheelManager::TurnCost)
      .field("_isStarted", &FortuneWheelManager::_isStarted)
      .field("Sectors", &FortuneWheelManager::Sectors)
      .field("_finalAngle", &FortuneWheelManager::_finalAngle)
      .field("_startAngle", &FortuneWheelManager::_startAngle)
      .field("_currentLerpRotationTime", &FortuneWheelManager::_currentLerpRotationTime)
      .field("TimerMaxHours", &FortuneWheelManager::TimerMaxHours)
      .field("TimerMaxMinutes", &FortuneWheelManager::TimerMaxMinutes)
      .field("TimerMaxSeconds", &FortuneWheelManager::TimerMaxSeconds)
      .field("_timerRemainingHours", &FortuneWheelManager::_timerRemainingHours)
      .field("_timerRemainingMinutes", &FortuneWheelManager::_timerRemainingMinutes)
      .field("_timerRemainingSeconds", &FortuneWheelManager::_timerRemainingSeconds)
      .readOnly<std::string>("_nextFreeTurnTime",
                             [](const FortuneWheelManager& m) { return std::to_string(m._nextFreeTurnTime); })
      .field("IsPaidTurnEnabled", &FortuneWheelManager::IsPaidTurnEnabled)
      .field("IsFreeTurnEnabled", &FortuneWheelManager::IsFreeTurnEnabled)
      .field("_isFreeTurnAvailable", &FortuneWheelManager::_isFreeTurnAvailable)
      .field("_finalSector", &FortuneWheelManager::_finalSector)
      .field("amountText", &FortuneWheelManager::amountText)
      .field("adPanel", &FortuneWheelManager::adPanel)
      .field("claimPanel", &FortuneWheelManager::claimPanel)
      .field("addedCoins", &FortuneWheelManager::addedCoins)
      .op("TurnWheelButtonClick", &FortuneWheelManager::TurnWheelButtonClick)
      .op("WatchAdToSpin", &FortuneWheelManager::WatchAdToSpin)
      .op("SpinWheel", &FortuneWheelManager::SpinWheel)
      .op("DoubleONAd", &FortuneWheelManager::DoubleONAd)
      .op("Doubled", &FortuneWheelManager::Doubled)
      .op("Claim", &FortuneWheelManager::Claim)
      .op("RewardCoins", &FortuneWheelManager::RewardCoins)
      .op("BackSpin", &FortuneWheelManager::BackSpin)
      .op("SetNextFreeTime", &FortuneWheelManager::SetNextFreeTime)
      .op("ResetTimer", &FortuneWheelManager::ResetTimer);
}
