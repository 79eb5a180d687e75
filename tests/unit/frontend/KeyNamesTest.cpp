// SDL keys under the engine's key names.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/frontend/KeyNames.h"

using namespace eng;

namespace {

// Walks through the whole scancode range, so a name the engine cannot look up is caught whichever
// key gives it.
TEST(KeyNamesTest, EveryNameGivenIsOneTheEngineKnows) {
  int named = 0;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
    const char* name = engineKeyName(static_cast<SDL_Scancode>(code));
    // Keys without an engine name give null and are passed over.
    if (!name) continue;
    ++named;
    EXPECT_TRUE(Input::keyName(name).has_value()) << name;
  }
  // The count is of scancodes, and two of them may share a name, hence at least and not equal.
  EXPECT_GE(named, static_cast<int>(Input::keyNames().size())) << "every engine key can be pressed";
}

TEST(KeyNamesTest, CommonKeys) {
  EXPECT_STREQ(engineKeyName(SDL_SCANCODE_ESCAPE), "Escape");
  EXPECT_STREQ(engineKeyName(SDL_SCANCODE_W), "W");
  EXPECT_STREQ(engineKeyName(SDL_SCANCODE_0), "0");
  EXPECT_STREQ(engineKeyName(SDL_SCANCODE_1), "1");
  EXPECT_STREQ(engineKeyName(SDL_SCANCODE_F11), "F11");
  EXPECT_STREQ(engineKeyName(SDL_SCANCODE_GRAVE), "Backquote");
  EXPECT_EQ(engineKeyName(SDL_SCANCODE_MUTE), nullptr);
}

}  // namespace
