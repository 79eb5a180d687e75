// The window comes back where it was: size, place and full screen from the store, a size too
// large for the screen clamped to it, a place off the screen dropped.
#include <gtest/gtest.h>

#include "platform/engine/MemoryPreferenceStore.h"
#include "platform/frontend/WindowMemory.h"

using namespace eng;

TEST(WindowMemory, APlaceIsRememberedAndRecalled) {
  MemoryPreferenceStore store;
  const WindowPlace fallback;
  const WindowPlace fresh = recallWindow(store, fallback);
  EXPECT_EQ(fresh.width, 1280);
  EXPECT_EQ(fresh.height, 720);
  EXPECT_FALSE(fresh.x.has_value());
  EXPECT_FALSE(fresh.fullscreen);

  rememberWindow(store, {1600, 900, 40, 60, false});
  const WindowPlace back = recallWindow(store, fallback);
  EXPECT_EQ(back.width, 1600);
  EXPECT_EQ(back.height, 900);
  EXPECT_EQ(back.x, 40);
  EXPECT_EQ(back.y, 60);
  // Full screen keeps the windowed place for the way back.
  rememberWindow(store, {2560, 1440, 0, 0, true});
  const WindowPlace full = recallWindow(store, fallback);
  EXPECT_TRUE(full.fullscreen);
  EXPECT_EQ(full.width, 1600);
}

TEST(WindowMemory, ASizeLargerThanTheScreenIsClampedAndAPlaceOffItDropped) {
  const ScreenArea screen{0, 0, 1920, 1080};
  const struct {
    WindowPlace in;
    int width, height;
    bool keepsPlace;
  } cases[] = {
      {{1280, 720, 100, 100, false}, 1280, 720, true},
      {{4000, 3000, std::nullopt, std::nullopt, false}, 1920, 1080, false},
      {{2500, 800, 0, 0, false}, 1920, 800, true},
      {{1280, 720, 5000, 100, false}, 1280, 720, false},
      {{1280, 720, -300, 10, false}, 1280, 720, false},
  };
  for (const auto& c : cases) {
    const WindowPlace out = fitToScreen(c.in, screen);
    EXPECT_EQ(out.width, c.width);
    EXPECT_EQ(out.height, c.height);
    EXPECT_EQ(out.x.has_value(), c.keepsPlace);
  }
  MemoryPreferenceStore store;
  store.setInt("Window.width", 10);
  store.setInt("Window.height", -5);
  const WindowPlace tiny = recallWindow(store, {});
  EXPECT_GE(tiny.width, 320) << "a window too small to play in is not restored";
  EXPECT_GE(tiny.height, 180);
}
