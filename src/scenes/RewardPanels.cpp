/*
 * Builds the reward screens and the components behind them, then hands those components the texts,
 * buttons and panels they work with. Many clicks travel by name, through a bound component and
 * operation, so those strings must match the component; plain closing uses a listener instead. The
 * prize tables feed both sides: the wheel's slices and its sectors, the daily cards and the daily
 * component. That daily component has to exist before its panel, which takes it as an argument,
 * while the wheel and the bonus choice add their own component to the panel.
 */
#include "scenes/RewardPanels.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/ui/Image.h"
#include "platform/sdk/DailyRewards.h"
#include "platform/sdk/DailyRewardsInterface.h"
#include "platform/sdk/TimedRewards.h"
#include "rewards/FortuneWheelManager.h"
#include "rewards/FortuneWheelSector.h"
#include "rewards/GoldBalanceText.h"
#include "rewards/IntegrationDailyRewards.h"
#include "rewards/IntegrationTimedRewards.h"
#include "rewards/RewardIndex.h"
#include "rewards/myClaim.h"
#include "scenes/UiKit.h"

namespace rewardsui {

namespace {

using eng::Color;
using eng::Object;
using eng::Vec2;

using kit::kAction;
using kit::kGold;
using kit::kPlay;
using kit::kQuiet;

// Eight sectors, big and small prizes alternating around the wheel. The weights (total 1000)
// make a turn worth about 205 coins on average, about a level clear: a free turn is a fair
// daily gift, and a paid turn for 500 is a gamble that loses on average even when doubled.
struct SectorDef {
  int value;
  // Relative to the sum of all the weights: 20 in 1000 is a 2 percent chance.
  int weight;
  Color color;
};
// Summing value times weight gives 206500, or 206.5 coins a turn; doubled that is 413, still under
// the 500 a paid turn costs. Redo this sum after changing a row. The order of the rows is also the
// order of the slices around the wheel.
const std::vector<SectorDef> kSectors = {
    {100, 200, {0.91f, 0.30f, 0.24f, 1}}, {200, 150, {0.20f, 0.60f, 0.86f, 1}},
    {300, 120, {0.95f, 0.77f, 0.06f, 1}}, {500, 60, {0.61f, 0.35f, 0.71f, 1}},
    {100, 200, {0.18f, 0.80f, 0.44f, 1}}, {250, 130, {0.90f, 0.49f, 0.13f, 1}},
    {1000, 20, {0.10f, 0.74f, 0.61f, 1}}, {150, 120, {0.93f, 0.35f, 0.55f, 1}},
};

// Seven days of gold, rising toward the week's big prize.
const std::vector<sdk::Reward> kDailyPrizes = {{"Gold", 50, "coin"},  {"Gold", 100, "coin"}, {"Gold", 150, "coin"},
                                               {"Gold", 200, "coin"}, {"Gold", 250, "coin"}, {"Gold", 300, "coin"},
                                               {"Gold", 500, "chest"}};
const std::vector<sdk::Reward> kTimedPrizes = {{"Gold", 25, "coin"}, {"Gold", 50, "coin"}, {"Gold", 100, "coin"}};

eng::Text& caption(Object& parent, const std::string& name, Vec2 centre, Vec2 size, const std::string& text, int fontSize) {
  return kit::write(kit::element(parent, name, centre, size), text, fontSize);
}

// The element is square, so the circle sprite stays round. The image is returned because the
// slices and the pointer are discs too, cut down afterwards with a radial fill.
eng::Image& disc(Object& parent, const std::string& name, Vec2 centre, float diameter, Color c) {
  eng::Image& image = kit::paint(kit::element(parent, name, centre, {diameter, diameter}), c, false);
  image.sprite = "circle";
  return image;
}

// A pie slice of the wheel, centred on `centreDegrees` of the wheel's own frame.
void sectorSlice(Object& wheel, int index, float centreDegrees, float widthDegrees, Color c, float diameter) {
  // Each slice is a full disc of which only a part is filled, so all of them share the wheel's
  // centre and need no offset.
  eng::Image& slice = disc(wheel, "Slice" + std::to_string(index + 1), {0, 0}, diameter, c);
  slice.fillMethod = eng::Image::FillMethod::Radial360;
  slice.setFillOrigin(1);  // from the right, counter-clockwise
  slice.fillClockwise = false;
  slice.setFillAmount(widthDegrees / 360.0f);
  // The fill begins at the right and runs counter-clockwise, so the disc is turned to the slice's
  // starting edge, half a width before its centre. For a centre of 45 and a width of 45 the fill
  // is 0.125 and runs from 22.5 to 67.5 degrees.
  slice.object().setLocalEuler({0, 0, centreDegrees - widthDegrees * 0.5f});
}

// The turn buttons are tinted white (and half clear while they cannot be used): dark captions.
void darkCaption(eng::Button& b) {
  if (Object* label = b.object().child("Label"))
    if (auto* t = label->get<eng::Text>()) t->color = kit::kDarkInk;
}

// Adds a listener and leaves earlier ones in place, so one button can close several panels by
// calling this once for each.
void closeOnClick(eng::Button& b, Object& panel) {
  eng::Ref<Object> target(&panel);
  b.onClick.addListener([target] {
    if (Object* p = target.get()) p->setActive(false);
  });
}

}  // namespace

Object& buildFortuneWheelPanel(Object& canvas) {
  Object& panel = kit::stretched(canvas, "SpinPanel");
  kit::paint(panel, kit::kNight);
  // The buttons and sectors below are bound to this component by name on the panel, so it belongs
  // on the panel itself. The panel is returned still active, unlike the daily one, and the caller
  // decides when it shows.
  auto& wheel = panel.add<FortuneWheelManager>();
  wheel.SpinPanel = &panel;
  caption(panel, "Title", {0, 315}, {700, 60}, "FORTUNE WHEEL", 44);

  const Vec2 centre{-220, -20};
  constexpr float kDiameter = 480;
  disc(panel, "Rim", centre, kDiameter + 28, kit::kGoldRim);
  // Slices, values and sectors are children of this object and turn with it. The rim, hub and
  // pointer are children of the panel, so they stay still.
  Object& circle = kit::element(panel, "Circle", centre, {kDiameter, kDiameter});
  wheel.Circle = &circle;
  const int n = static_cast<int>(kSectors.size());
  const float width = 360.0f / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    // The wheel stops with sector i's angle, (360 div n)(i + 1), added to its turn; drawn at
    // 90 degrees less that angle, the sector is then under the pointer at the top.
    const float at = 90.0f - static_cast<float>((360 / n) * (i + 1));
    // The centres step by the whole number 360 / n and the slices are 360.0 / n wide. Eight
    // sectors give 45 for both; seven would give steps of 51 against widths of 51.43, and the
    // slices would overlap.
    sectorSlice(circle, i, at, width, kSectors[static_cast<size_t>(i)].color, kDiameter);
    const float rad = at * eng::kDeg2Rad;
    // The value sits at 0.34 of the diameter, 163.2 units out on a radius of 240. The first
    // sector, at 45 degrees, gets its value at about (115, 115), the second, at 0 degrees, at
    // (163, 0).
    Object& label = kit::element(circle, "Value" + std::to_string(i + 1),
                                 {0.34f * kDiameter * std::cos(rad), 0.34f * kDiameter * std::sin(rad)}, {110, 44});
    kit::write(label, "", 30);
    Object& holder = Object::create("Sector" + std::to_string(i + 1), &circle);
    auto& sector = holder.add<FortuneWheelSector>();
    sector.RewardValue = kSectors[static_cast<size_t>(i)].value;
    sector.Probability = kSectors[static_cast<size_t>(i)].weight;
    sector.ValueTextObject = &label;
    // Reads RewardValue as the operation's argument, so the value has to be assigned before this
    // line.
    sector.RewardCallback.bind(panel, "FortuneWheelManager", "RewardCoins", sector.RewardValue);
    // Pushed in table order, so a sector's index here matches the angle its slice was drawn at.
    wheel.Sectors.push_back(&sector);
  }
  disc(panel, "Hub", centre, 70, kGold);
  // The pointer: a narrow wedge at the top whose tip touches the rim.
  eng::Image& pointer = disc(panel, "Pointer", {centre.x, centre.y + kDiameter * 0.5f - 12}, 120, kit::kInk);
  pointer.fillMethod = eng::Image::FillMethod::Radial360;
  pointer.setFillOrigin(2);  // from the top, sweeping both ways through the rotation below
  // The wedge is 40 degrees wide, and the turn of 20 below is half of that, which centres it on
  // the vertical. Its tip is the disc's centre, at -20 + 240 - 12 = 208; change the width and the
  // turn together.
  pointer.setFillAmount(40.0f / 360.0f);
  pointer.object().setLocalEuler({0, 0, 20});

  wheel.CurrentCoinsText = &caption(panel, "CurrentCoins", {330, 240}, {360, 50}, "", 36);
  wheel.CurrentCoinsText->color = kGold;
  wheel.DeltaCoinsText = &caption(panel, "DeltaCoins", {330, 190}, {360, 44}, "", 30);
  wheel.DeltaCoinsText->object().setActive(false);
  Object& timer = kit::element(panel, "NextTurnTimerWrapper", {330, 120}, {360, 50});
  wheel.NextTurnTimerWrapper = &timer;
  wheel.NextFreeTurnTimerText = &caption(timer, "NextFreeTurnTimer", {0, 0}, {360, 50}, "", 30);

  eng::Button& free = kit::button(panel, "FreeTurnButton", {330, 30}, {320, 84}, "SPIN FREE", kAction);
  free.onClick.bind(panel, "FortuneWheelManager", "TurnWheelButtonClick");
  wheel.FreeTurnButton = &free;
  darkCaption(free);
  // Lies exactly over the free button and calls the same operation without an argument, so the
  // click itself does not tell which of the two was pressed. Being built later, it is the one on
  // top if both are active.
  eng::Button& paid = kit::button(panel, "PaidTurnButton", {330, 30}, {320, 84}, "SPIN FOR 500", kAction);
  paid.onClick.bind(panel, "FortuneWheelManager", "TurnWheelButtonClick");
  wheel.PaidTurnButton = &paid;
  darkCaption(paid);
  eng::Button& video = kit::button(panel, "adBtn", {330, -80}, {320, 74}, "WATCH VIDEO TO SPIN", kPlay);
  video.onClick.bind(panel, "FortuneWheelManager", "WatchAdToSpin");
  wheel.adBtn = &video.object();
  eng::Button& back = kit::button(panel, "backBnt", {-560, 315}, {130, 60}, "BACK", kQuiet);
  back.onClick.bind(panel, "FortuneWheelManager", "BackSpin");
  wheel.backBnt = &back.object();

  Object& offer = kit::element(panel, "adPanel", {330, -230}, {520, 190});
  kit::paint(offer, kit::kCard);
  wheel.amountText = &caption(offer, "amountText", {0, 40}, {500, 90}, "", 26);
  eng::Button& take = kit::button(offer, "CloseOffer", {-130, -55}, kit::kButtonSize, "OK", kQuiet);
  closeOnClick(take, offer);
  eng::Button& twice = kit::button(offer, "DoubleONAd", {120, -55}, {240, 60}, "DOUBLE (VIDEO)", kPlay);
  twice.onClick.bind(panel, "FortuneWheelManager", "DoubleONAd");
  offer.setActive(false);
  wheel.adPanel = &offer;

  // Has the same place and size as the offer and is built after it, so it covers the offer while
  // both are active.
  Object& doubled = kit::element(panel, "claimPanel", {330, -230}, {520, 190});
  kit::paint(doubled, kPlay);
  caption(doubled, "Message", {0, 35}, {500, 70}, "Reward doubled!", 34);
  eng::Button& ok = kit::button(doubled, "Ok", {0, -55}, kit::kButtonSize, "OK", kQuiet);
  closeOnClick(ok, doubled);
  // The offer may still be open underneath; without this second listener, OK would uncover it
  // again with its DOUBLE button.
  closeOnClick(ok, offer);
  doubled.setActive(false);
  wheel.claimPanel = &doubled;
  return panel;
}

// Both reward components share one object. The daily one is returned because its panel needs it;
// the timed one can be reached through the same object.
sdk::DailyRewards& buildRewardsComponents(Object* parent) {
  Object& o = Object::create("DailyRewards", parent);
  auto& daily = o.add<sdk::DailyRewards>();
  daily.rewards = kDailyPrizes;
  o.add<sdk::TimedRewards>().rewards = kTimedPrizes;
  return daily;
}

// The cards are counted from kDailyPrizes, not from the component passed in, so `daily` should
// carry that same list, as the one from buildRewardsComponents does.
Object& buildDailyRewardsPanel(Object& canvas, sdk::DailyRewards& daily) {
  Object& panel = kit::stretched(canvas, "DailyRewardsPanel");
  kit::paint(panel, kit::kNight);
  panel.add<IntegrationDailyRewards>();
  panel.add<IntegrationTimedRewards>();
  auto& screen = panel.add<sdk::DailyRewardsInterface>();
  screen.dailyRewards = &daily;
  caption(panel, "Title", {0, 300}, {700, 60}, "DAILY REWARDS", 44);
  Object& gold = kit::element(panel, "GoldBalance", {480, 300}, {260, 50});
  kit::write(gold, "", 30).color = kGold;
  gold.add<GoldBalanceText>();

  Object& row = kit::element(panel, "Cards", {0, 80}, {1200, 220});
  for (int day = 1; day <= static_cast<int>(kDailyPrizes.size()); ++day) {
    // Cards are 150 wide and 165 apart, so seven run from -495 to 495 and the row is centred. An
    // eighth would sit at 660, outside the row's half width of 600.
    Object& card = kit::element(row, "Day" + std::to_string(day), {-495.0f + 165.0f * static_cast<float>(day - 1), 0}, {150, 200});
    kit::paint(card, kit::kTile, false);
    caption(card, "Day", {0, 70}, {150, 40}, "", 24);
    disc(card, "Picture", {0, 10}, 60, kGold);
    caption(card, "Prize", {0, -45}, {150, 40}, "", 24);
    caption(card, "State", {0, -80}, {150, 30}, "", 18);
    // The screen is given the card and not its blank texts, so these are within its reach only as
    // the card's children; keep their names when changing the layout.
    screen.cards.push_back(&card);
  }
  screen.nextRewardText = &caption(panel, "NextReward", {0, -100}, {700, 50}, "", 30);

  eng::Button& claim = kit::button(panel, "ClaimButton", {-170, -210}, {300, 80}, "CLAIM", kAction);
  eng::Button& advance = kit::button(panel, "AdvanceDayButton", {170, -210}, {300, 80}, "NEXT DAY (VIDEO)", kPlay);
  screen.claimButton = &claim;
  screen.advanceDayButton = &advance;
  // The two buttons get no operation in this function; they are handed both to the interface and
  // to this component.
  auto& wiring = panel.add<myClaim>();
  wiring.claimbtn = &claim;
  wiring.AdvanceDay = &advance;

  // Built after the cards so that it draws over them. It reaches down to -150, which leaves 20
  // units clear above the CLAIM and NEXT DAY buttons.
  Object& message = kit::element(panel, "PrizeMessage", {0, -20}, {560, 260});
  kit::paint(message, kit::kCard);
  caption(message, "Heading", {0, 80}, {540, 50}, "YOU GOT", 30);
  screen.messageText = &caption(message, "Prize", {0, 25}, {540, 60}, "", 40);
  eng::Button& take = kit::button(message, "ClaimReward", {-130, -70}, {220, 70}, "CLAIM", kAction);
  take.onClick.bind(panel, "DailyRewardsInterface", "ClaimReward");
  eng::Button& twice = kit::button(message, "DoubleReward", {130, -70}, {240, 70}, "x2 (VIDEO)", kPlay);
  twice.onClick.bind(panel, "DailyRewardsInterface", "WatchAdToDoubleReward");
  message.setActive(false);
  screen.messagePanel = &message;

  panel.setActive(false);
  return panel;
}

// Returns the living object if there is one, so a second caller gets the same component and not a
// duplicate. Its fields may then still refer to panels set up earlier, and a caller that builds
// new ones has to assign them again, as buildRewardedVideos does.
RewardedVideoAds& rewardedVideoAds() {
  if (RewardedVideoAds* living = RewardedVideoAds::instance.get()) return *living;
  return Object::create("RewardedVideoAds").add<RewardedVideoAds>();
}

void buildBonusChoice(Object& panel) {
  auto& index = panel.add<RewardIndex>();
  const char* ops[] = {"Index2", "Index3", "Index4"};
  // The operations must stay in step with the captions: i = 0 makes x2 with Index2, i = 2 makes x4
  // with Index4. Buttons 50 wide at -56, 0 and 56 leave gaps of 6.
  for (int i = 0; i < 3; ++i) {
    eng::Button& pick = kit::button(panel, std::string("x") + std::to_string(i + 2), {-56.0f + 56.0f * i, 40}, {50, 56},
                                    "x" + std::to_string(i + 2), kQuiet);
    pick.onClick.bind(panel, "RewardIndex", ops[i]);
  }
  eng::Button& claim = kit::button(panel, "Claim", {0, -35}, {160, 64}, "", kPlay);  // its words take two lines
  claim.onClick.bind(panel, "RewardIndex", "updateReward");
  // Relies on the kit's button having a child named Label with a Text on it. It is set before
  // Index2() runs at the end, so the first choice already has its label in place.
  index.RewardText = claim.object().child("Label")->get<eng::Text>();
  eng::Button& skip = kit::button(panel, "Skip", {0, -110}, {160, 50}, "NO THANKS", kQuiet);
  skip.onClick.bind(panel, "RewardIndex", "skipReward2xPanel");
  index.Index2();  // a choice is made until the player picks another
}

}  // namespace rewardsui
