// The menu's rewarded-video offers, wired to the menu controller's requests: the store's coin
// packs and full unlock with their video counters, the offers column, the level grids'
// unlock-by-video buttons, and the progress panel the grants object shows.
#include <string>

#include "menu/MainManager.h"
#include "platform/engine/ui/Button.h"
#include "rewards/RewardedVideoAds.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/RewardPanels.h"
#include "scenes/UiKit.h"

namespace menuscene {

namespace {

using eng::Object;

// A null control, or one without a Button, is passed over with no error, so callers can hand in a
// child lookup or a menu field straight away without testing it first.
void bindToMenu(const Build& b, Object* control, const std::string& operation) {
  if (!control) return;
  if (auto* button = control->get<eng::Button>()) button->onClick.bind(menuObject(b), "MainManager", operation);
}

// "VIDEOS WATCHED" and the count, under an offer.
eng::Text& counter(Object& parent, eng::Vec2 centre) {
  Object& row = kit::element(parent, "VideosWatched", centre, {190, 24});
  // The two parts fit the row's 190 units: the caption spans -95 to 45 and the count 50 to 90. The
  // count alone is returned, as the text to keep up to date.
  kit::write(kit::element(row, "Caption", {-25, 0}, {140, 24}), "VIDEOS WATCHED", 14);
  return kit::write(kit::element(row, "Count", {70, 0}, {40, 24}), "0", 16);
}

void buildProgressPanel(Object& canvas, RewardedVideoAds& grants) {
  Object& panel = kit::element(canvas, "CoinsRewardPanel", {0, 0}, {640, 260});
  kit::paint(panel, kit::kCard);
  grants.CoinsReward = &kit::write(kit::element(panel, "CoinsReward", {0, 50}, {600, 90}), "", 28);
  eng::Button& again = kit::button(panel, "watchAgainButton", {-120, -70}, {260, 64}, "WATCH AGAIN", kit::kPlay);
  again.onClick.bind(grants.object(), "RewardedVideoAds", "WatchAgain");
  grants.watchAgainButton = &again.object();
  eng::Button& close = kit::button(panel, "Close", {170, -70}, {180, 64}, "CLOSE", kit::kQuiet);
  // The panel is held through a Ref and looked up at each click, so a click that finds it gone
  // does nothing.
  close.onClick.addListener([target = eng::Ref<Object>(&panel)] {
    if (Object* p = target.get()) p->setActive(false);
  });
  kit::cancelWith(panel, close);  // over the store: the keys work this panel while it shows
  panel.setActive(false);
  grants.CoinsRewardPanel = &panel;
}

}  // namespace

// Works from StorePanel and the button fields that the earlier builders set. Whatever is still
// unset is skipped quietly, so calling this too early shows up as buttons that do nothing and
// counters that are absent.
void buildRewardedVideos(const Build& b) {
  RewardedVideoAds& grants = rewardsui::rewardedVideoAds();
  if (Object* store = b.menu.StorePanel.get()) {
    eng::Ref<eng::Text>* packTexts[] = {&grants.Gold1Text, &grants.Gold2Text, &grants.Gold3Text,
                                        &grants.Gold4Text, &grants.Gold5Text, &grants.Gold6Text};
    // Packs count from 1 and the array from 0: pack 3 uses the child gold3, the operation gold3
    // and Gold3Text at index 2. kPacks must not exceed the array's six entries.
    for (int pack = 1; pack <= RewardedVideoAds::kPacks; ++pack) {
      Object* offer = store->child("gold" + std::to_string(pack));
      if (!offer) continue;
      bindToMenu(b, offer->child("Watch"), "gold" + std::to_string(pack));
      *packTexts[pack - 1] = &counter(*offer, {0, 56});
    }
    if (Object* all = store->child("UnlockFullGame")) {
      bindToMenu(b, all, "UnlockFullGame");
      grants.UnlockFullGameText = &counter(*all, {0, -45});
    }
  }
  bindToMenu(b, b.menu.lvlBtn.get(), "unlockAllLevels");
  bindToMenu(b, b.menu.busBtn.get(), "unlockAllCars");
  bindToMenu(b, b.menu.allBtn.get(), "UnlockFullGame");
  // The buttons in the offers column are 62 high, so a counter at -45 starts 2 units below the
  // button's edge, at -33, and ends at -57. The next button down begins 2 units further on.
  if (Object* levels = b.menu.lvlBtn.get()) grants.UnlockLevelText = &counter(*levels, {0, -45});
  if (Object* buses = b.menu.busBtn.get()) grants.unlockBuses = &counter(*buses, {0, -45});
  bindToMenu(b, b.menu.watchVideoToUnlockClassic.get(), "WatchVideoToUnlock");
  bindToMenu(b, b.menu.watchVideoToUnlocktimelevel.get(), "watchVideoToUnlockTimeLevel");
  buildProgressPanel(b.canvas, grants);
  // Comes last, when the text fields above have been pointed at this scene's labels.
  grants.showCounters();
}

}  // namespace menuscene
