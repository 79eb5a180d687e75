/*
 * Shows the state of a DailyRewards component as cards, a countdown and a prize message, and
 * passes button operations on to a table of hooks. refresh() is the central step: it makes the
 * component work out the due prize again, copies the outcome into readyToClaim, then sets the
 * buttons and redraws. frame() keeps the countdown moving and calls refresh() when the next prize
 * falls due. The hooks receive the screen itself, so they can call claimToday(), hideMessage() and
 * refresh() on it.
 */
#include "platform/sdk/DailyRewardsInterface.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Image.h"

namespace sdk {

namespace {

const eng::Color kClaimedCard{0.22f, 0.45f, 0.28f, 1};
const eng::Color kTodayCard{0.98f, 0.70f, 0.12f, 1};
const eng::Color kComingCard{0.20f, 0.24f, 0.34f, 1};
const eng::Color kTakenTodayCard{0.35f, 0.70f, 0.40f, 1};

void setText(eng::Object& card, const char* child, const std::string& text) {
  if (eng::Object* o = card.child(child))
    if (auto* t = o->get<eng::Text>()) t->text = text;
}

// Rounds up, so the text reaches 00:00:00 only when no time is left: 3660.2 seconds become 3661
// and read "01:01:01".
std::string clockText(double seconds) {
  const long total = static_cast<long>(std::ceil(seconds));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", total / 3600, (total / 60) % 60, total % 60);
  return buf;
}

}  // namespace

ENG_REGISTER_TYPE(DailyRewardsInterface);

// One table serves every screen. It is built on the first call, so hooks can be set before any
// screen exists.
DailyRewardHooks& DailyRewardsInterface::hooks() {
  static DailyRewardHooks table;
  return table;
}

void DailyRewardsInterface::created() { instance = this; }

void DailyRewardsInterface::shown() { refresh(); }

// secondsToNextReward() is 0 for as long as a prize is due, so without the readyToClaim test the
// whole screen would be refreshed on every frame until the claim.
void DailyRewardsInterface::frame() {
  DailyRewards* d = dailyRewards.get();
  if (!d) return;
  // The day rolls over at midnight while the screen is open.
  if (!readyToClaim && d->secondsToNextReward() <= 0) refresh();
  drawCountdown();
}

bool DailyRewardsInterface::claimToday() {
  DailyRewards* d = dailyRewards.get();
  if (!d) {
    eng::Log::print("dailyRewards is Null");
    return false;
  }
  const bool paid = d->ClaimPrize();
  readyToClaim = false;
  refresh();
  if (paid) {
    // After a paid claim lastReward is the day just claimed, so it finds the unit, while the
    // amount comes from the component: 50 with unit "coins" gives "+50 coins".
    const Reward* prize = d->GetReward(d->lastReward);
    if (messageText) messageText->text = "+" + std::to_string(d->reward) + " " + (prize ? prize->unit : "");
    if (messagePanel) messagePanel->setActive(true);
  }
  return paid;
}

void DailyRewardsInterface::hideMessage() {
  if (messagePanel) messagePanel->setActive(false);
}

void DailyRewardsInterface::refresh() {
  DailyRewards* d = dailyRewards.get();
  if (!d) return;
  // Must come first: it settles availableReward, which the button states and the cards below are
  // read from.
  d->CheckRewards();
  readyToClaim = d->availableReward > 0;
  if (claimButton) claimButton->setInteractable(readyToClaim);
  // A day can be moved forward only once today's prize is taken.
  if (advanceDayButton) advanceDayButton->setInteractable(!readyToClaim);
  drawCards();
  drawCountdown();
}

void DailyRewardsInterface::drawCards() {
  // dailyRewards must be set here; refresh() has checked it. With day 3 claimed and day 4 due,
  // cards 1 to 3 are claimed and card 4 is today's. Once day 4 is claimed none is due, so card 4
  // is both claimed and today's and gets its own colour.
  const DailyRewards& d = *dailyRewards;
  // Before the first claim, with nothing due, this is 0 and no card is highlighted, since days
  // start at 1.
  const int today = d.availableReward > 0 ? d.availableReward : d.lastReward;
  for (size_t i = 0; i < cards.size(); ++i) {
    eng::Object* card = cards[i].get();
    if (!card) continue;
    const int day = static_cast<int>(i) + 1;
    // After the last day the sequence begins again, and its cards are all to come.
    const bool claimed = day <= d.lastReward && (d.availableReward == 0 || day < d.availableReward);
    const bool isToday = day == today;
    setText(*card, "Day", "DAY " + std::to_string(day));
    if (const Reward* prize = d.GetReward(day)) setText(*card, "Prize", std::to_string(prize->reward) + " " + prize->unit);
    setText(*card, "State", claimed ? "CLAIMED" : isToday ? "TODAY" : "");
    if (auto* image = card->get<eng::Image>())
      image->color = isToday ? (claimed ? kTakenTodayCard : kTodayCard) : claimed ? kClaimedCard : kComingCard;
    // The other cards are set back to normal size because the highlight moves from card to card.
    card->setLocalScale(isToday ? eng::Vec3{1.1f, 1.1f, 1} : eng::Vec3{1, 1, 1});
  }
}

void DailyRewardsInterface::drawCountdown() {
  if (!nextRewardText || !dailyRewards) return;
  nextRewardText->text = readyToClaim ? "Your prize is ready!"
                                      : "Next prize in " + clockText(dailyRewards->secondsToNextReward());
}

// Calling an empty std::function would throw, so a missing hook is logged by name and the click
// does nothing else.
void DailyRewardsInterface::run(const DailyRewardHooks::Hook& hook, const char* name) {
  if (!hook) {
    eng::Log::error(std::string("DailyRewardsInterface: nothing is hooked to ") + name);
    return;
  }
  hook(*this);
}

void DailyRewardsInterface::OnClaimClick() { run(hooks().OnClaimClick, "OnClaimClick"); }
void DailyRewardsInterface::ClaimReward() { run(hooks().ClaimReward, "ClaimReward"); }
void DailyRewardsInterface::DoubleReward() { run(hooks().DoubleReward, "DoubleReward"); }
void DailyRewardsInterface::WatchAdToDoubleReward() { run(hooks().WatchAdToDoubleReward, "WatchAdToDoubleReward"); }
void DailyRewardsInterface::OnDoubleRewardClick() { run(hooks().OnDoubleRewardClick, "OnDoubleRewardClick"); }
void DailyRewardsInterface::OnAdvanceDayClick() { run(hooks().OnAdvanceDayClick, "OnAdvanceDayClick"); }
void DailyRewardsInterface::_OnAdvanceDayClick() { run(hooks()._OnAdvanceDayClick, "_OnAdvanceDayClick"); }

// The names are plain text, so renaming a member here does not rename what is looked up by them.
void DailyRewardsInterface::reflect(eng::TypeBuilder<DailyRewardsInterface>& t) {
  t.instance(&DailyRewardsInterface::instance)
      .field("dailyRewards", &DailyRewardsInterface::dailyRewards)
      .field("cards", &DailyRewardsInterface::cards)
      .field("claimButton", &DailyRewardsInterface::claimButton)
      .field("advanceDayButton", &DailyRewardsInterface::advanceDayButton)
      .field("nextRewardText", &DailyRewardsInterface::nextRewardText)
      .field("messagePanel", &DailyRewardsInterface::messagePanel)
      .field("messageText", &DailyRewardsInterface::messageText)
      .field("readyToClaim", &DailyRewardsInterface::readyToClaim)
      .op("refresh", &DailyRewardsInterface::refresh)
      .op("OnClaimClick", &DailyRewardsInterface::OnClaimClick)
      .op("ClaimReward", &DailyRewardsInterface::ClaimReward)
      .op("DoubleReward", &DailyRewardsInterface::DoubleReward)
      .op("WatchAdToDoubleReward", &DailyRewardsInterface::WatchAdToDoubleReward)
      .op("OnDoubleRewardClick", &DailyRewardsInterface::OnDoubleRewardClick)
      .op("OnAdvanceDayClick", &DailyRewardsInterface::OnAdvanceDayClick)
      .op("_OnAdvanceDayClick", &DailyRewardsInterface::_OnAdvanceDayClick);
}

}  // namespace sdk
