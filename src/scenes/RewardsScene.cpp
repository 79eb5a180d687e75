// The named scene "rewards": the fortune wheel and the daily rewards screen on one canvas,
// for trying them without the menu around them. Two tabs at the bottom switch between them.
#include "platform/engine/Scene.h"
#include "scenes/RewardPanels.h"
#include "scenes/UiKit.h"

namespace {

using eng::Object;

void tab(Object& canvas, const char* name, eng::Vec2 at, const char* caption, Object& show, Object& hide) {
  eng::Button& b = kit::button(canvas, name, at, {220, 48}, caption, kit::kQuiet);
  eng::Ref<Object> on(&show), off(&hide);
  b.onClick.addListener([on, off] {
    if (Object* o = off.get()) o->setLocalScale({0, 0, 0});
    if (Object* o = on.get()) {
      o->setLocalScale({1, 1, 1});
      o->setActive(true);
    }
  });
}

void buildRewardsScene() {
  Object& canvas = kit::screenCanvas("RewardsCanvas", 10);
  rewardsui::rewardedVideoAds();
  sdk::DailyRewards& daily = rewardsui::buildRewardsComponents(nullptr);
  Object& wheel = rewardsui::buildFortuneWheelPanel(canvas);
  Object& screen = rewardsui::buildDailyRewardsPanel(canvas, daily);
  tab(canvas, "WheelTab", {-120, -330}, "FORTUNE WHEEL", wheel, screen);
  tab(canvas, "DailyTab", {120, -330}, "DAILY REWARDS", screen, wheel);
}

[[maybe_unused]] const bool registered = (eng::SceneRegistry::add({-1, "rewards", buildRewardsScene}), true);

}  // namespace
