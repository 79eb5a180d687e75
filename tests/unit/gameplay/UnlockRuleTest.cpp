// The unlock rule of a clear: the mode's own count rises to the level + 1 when the level is at
// least the stored count (absent reads 0), with "Success" or "Success 2" in the error log.
#include <optional>

#include "GameplayFixture.h"
#include "gameplay/LevelProgress.h"
#include "state/PrefKeys.h"

namespace {
struct Unlock {
  std::optional<int> mode;    // "Mode"; absent is timed
  std::optional<int> stored;  // the mode's count before the clear
  int level;
  std::optional<int> after;   // the mode's count after it
  const char* line;           // nullptr: nothing logged
};
}  // namespace

class UnlockRule : public GameplayFixture, public ::testing::WithParamInterface<Unlock> {};

TEST_P(UnlockRule, OpensTheNextLevelInTheModesCount) {
  const Unlock& c = GetParam();
  const bool classic = c.mode == 1;
  const char* key = classic ? keys::UnlockedLevels : keys::Mode2;
  const char* other = classic ? keys::Mode2 : keys::UnlockedLevels;
  if (c.mode) eng::prefs().setInt(keys::Mode, *c.mode);
  if (c.stored) eng::prefs().setInt(key, *c.stored);
  gameplay::unlockAfter(c.level);
  EXPECT_EQ(eng::prefs().hasKey(key), c.after.has_value());
  if (c.after) {
    EXPECT_EQ(eng::prefs().getInt(key), *c.after);
  }
  EXPECT_FALSE(eng::prefs().hasKey(other));
  if (c.line) {
    ASSERT_EQ(log.sink->lines().size(), 1u);
    EXPECT_EQ(log.sink->lines()[0].text, c.line);
    EXPECT_EQ(log.sink->lines()[0].level, eng::LogLevel::Error);
  } else {
    EXPECT_TRUE(log.sink->lines().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clears, UnlockRule,
    ::testing::Values(Unlock{1, 7, 7, 8, "Success"}, Unlock{1, 9, 3, 9, nullptr}, Unlock{1, std::nullopt, 1, 2, "Success"},
                      Unlock{1, 4, 6, 7, "Success"}, Unlock{2, std::nullopt, 5, 6, "Success 2"},
                      Unlock{2, 12, 11, 12, nullptr}, Unlock{std::nullopt, std::nullopt, 5, 6, "Success 2"},
                      Unlock{0, 5, 5, 6, "Success 2"}, Unlock{3, 2, 59, 60, "Success 2"}));
