// The interface raycast: the topmost graphic under a point, by canvas order and then by
// hierarchy; elements that cannot be seen or do not catch pointers take no part.
#include <functional>

#include "UiFixture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/UiRaycast.h"

using namespace eng;

namespace {

// Asks the raycast what lies under points of small layouts, with the points given as offsets from
// the screen's centre. Most tests go through topAt, which reduces a hit to its object and gives
// null when nothing is hit. The exclusion cases share one layout and change one thing about its
// top image. The last test compares UiTargets, built once from a draw order, with UiRaycast
// working on that same order.
class RaycastTest : public UiFixture {};

Object* topAt(Vec2 p) {
  auto hit = UiRaycast::top(p);
  return hit ? hit->object : nullptr;
}

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreOnTop) {
  Object& c = canvas();
  Object& back = image(c, "Back", {0, 0}, {400, 400});
  Object& front = image(c, "Front", {100, 0}, {100, 100});
  Object& badge = image(back, "Badge", {-100, 0}, {50, 50});

  EXPECT_EQ(topAt(fromCentre({100, 0})), &front);
  EXPECT_EQ(topAt(fromCentre({-100, 0})), &badge) << "a child draws over its parent";
  // Only Back reaches this far up: Front ends at y = 50 and Badge at 25.
  EXPECT_EQ(topAt(fromCentre({0, 150})), &back);
  EXPECT_EQ(topAt(fromCentre({300, 0})), nullptr);

  // The full list runs from the topmost down. Badge is missing because it spans x from -125 to
  // -75, away from this point.
  auto all = UiRaycast::all(fromCentre({100, 0}));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object, &front);
  EXPECT_EQ(all[1].object, &back);
}

TEST_F(RaycastTest, HigherSortingOrderCanvasIsOnTopWhateverItsPlaceInTheScene) {
  // Created before the other canvas, so by scene order alone it would lie underneath; only its
  // sorting order 5 lifts it.
  Object& popup = canvas("Popup", 5);
  Object& hud = canvas("Hud", 0);
  Object& dialog = image(popup, "Dialog", {0, 0}, {200, 200});
  image(hud, "Button", {0, 0}, {200, 200});
  EXPECT_EQ(topAt(fromCentre({0, 0})), &dialog);
}

TEST_F(RaycastTest, ElementsOfADisabledCanvasTakeNoPart) {
  Object& c = canvas();
  image(c, "Button", {0, 0}, {200, 200});
  // The image itself stays enabled and active; switching off its canvas is enough to take it out.
  c.get<Canvas>()->setEnabled(false);
  EXPECT_EQ(topAt(fromCentre({0, 0})), nullptr);
}

struct Exclusion {
  const char* name;
  std::function<void(Object& top)> apply;
};

class RaycastExclusion : public UiFixture, public ::testing::WithParamInterface<Exclusion> {};

// The same two stacked images each time; the top one is put out of reach in some way, so the
// raycast must find the one below.
TEST_P(RaycastExclusion, TopmostThatCannotCatchPointersIsSkipped) {
  Object& c = canvas();
  Object& below = image(c, "Below", {0, 0}, {300, 300});
  // The holder gives the top image a parent of its own, so that a case can switch the parent off
  // without touching Below.
  Object& holder = element(c, "Holder", {0, 0}, {300, 300});
  Object& top = image(holder, "Top", {0, 0}, {300, 300});
  // Makes sure Top is hit before the change; otherwise finding Below afterwards would prove
  // nothing.
  ASSERT_EQ(topAt(fromCentre({0, 0})), &top);
  GetParam().apply(top);
  EXPECT_EQ(topAt(fromCentre({0, 0})), &below) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RaycastExclusion,
    ::testing::Values(Exclusion{"inactive", [](Object& t) { t.setActive(false); }},
                      Exclusion{"parent inactive", [](Object& t) { t.parent()->setActive(false); }},
                      Exclusion{"not a raycast target", [](Object& t) { t.get<Image>()->raycastTarget = false; }},
                      Exclusion{"graphic disabled", [](Object& t) { t.get<Image>()->setEnabled(false); }},
                      Exclusion{"scaled to nothing", [](Object& t) { t.setLocalScale({0, 0, 0}); }},
                      Exclusion{"no graphic, only a rectangle",
                                [](Object& t) { t.removeComponent(*t.get<Image>()); }}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so "not a raycast
      // target" becomes "not_a_raycast_target".
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ' || ch == ',') ch = '_';
      return n;
    });

TEST_F(RaycastTest, ReachesCountsHitsInsideTheElement) {
  Object& c = canvas();
  Object& button = image(c, "Button", {0, 0}, {200, 80});
  Object& label = element(button, "Label", {0, 0}, {200, 80});
  label.add<Text>().text = "Play";
  // Spans x from 80 to 100 and so hides only the right end of the button, which reaches from -100
  // to 100.
  Object& cover = image(c, "Cover", {90, 0}, {20, 80});

  EXPECT_TRUE(UiRaycast::reaches(button, fromCentre({0, 0}))) << "the label is part of the button";
  EXPECT_FALSE(UiRaycast::reaches(button, fromCentre({90, 0}))) << "covered by a later sibling";
  EXPECT_TRUE(UiRaycast::reaches(cover, fromCentre({90, 0})));
}

// Many points against one layout: the same hits and buttons as the raycast asked afresh.
TEST_F(RaycastTest, TargetsSortedOutOnceAnswerAsTheRaycastDoes) {
  Object& hud = canvas("Hud", 0);
  Object& popup = canvas("Popup", 3);
  Object& back = image(hud, "Back", {0, 0}, {900, 500});
  Object& play = image(back, "Play", {-200, 0}, {240, 90});
  play.add<Button>();
  element(play, "Label", {0, 0}, {240, 90}).add<Text>().text = "PLAY";
  Object& tilted = image(hud, "Tilted", {150, 40}, {200, 60});
  tilted.setLocalEuler({0, 0, 30});
  tilted.add<Button>();
  // Scaled to no width, lying over the middle of the layout: neither way of asking may trip over
  // it.
  image(hud, "Squashed", {0, 0}, {300, 300}).setLocalScale({0, 1, 1});
  Object& glass = image(hud, "Glass", {-200, 0}, {100, 100});
  glass.get<Image>()->raycastTarget = false;
  // A rectangle over the whole screen without a graphic, which must not catch the points meant for
  // what lies below.
  element(hud, "Frame", {0, 0}, {1280, 720});
  Object& dialog = image(popup, "Dialog", {300, -100}, {260, 200});
  image(dialog, "Close", {100, 70}, {40, 40}).add<Button>();

  // Both ways of asking get this one list, so a difference can only come from the lookup and not
  // from a changed order.
  const std::vector<UiElement> order = UiLayout::drawOrder();
  const UiTargets targets(order);
  int hits = 0, buttons = 0;
  // 101 columns by 68 rows. The screen's half size is 640 by 360, so the outermost points fall
  // outside it and test misses as well.
  for (float x = -650; x <= 650; x += 13)
    for (float y = -370; y <= 370; y += 11) {
      const Vec2 at = fromCentre({x, y});
      const auto fresh = UiRaycast::top(order, at), kept = targets.top(at);
      // Stops the test at the first mismatch, since the hits are dereferenced below.
      ASSERT_EQ(fresh.has_value(), kept.has_value()) << x << " " << y;
      if (fresh) {
        EXPECT_EQ(fresh->object, kept->object) << x << " " << y;
        EXPECT_EQ(fresh->graphic, kept->graphic) << x << " " << y;
        ++hits;
      }
      Button* b = UiRaycast::buttonAt(order, at);
      EXPECT_EQ(b, targets.buttonAt(at)) << x << " " << y;
      buttons += b != nullptr;
    }
  // Two lookups that found nothing would agree everywhere; these lower bounds rule that out.
  EXPECT_GT(hits, 1000);  // the grid crosses every element
  EXPECT_GT(buttons, 50);
}

}  // namespace
