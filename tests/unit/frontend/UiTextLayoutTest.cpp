// Labels wrapped and aligned in their rectangles, with ImGui's default font.
#include <gtest/gtest.h>

#include "imgui.h"
#include "platform/frontend/UiTextLayout.h"

using namespace eng;

namespace {

// Each test gets its own ImGui context with the default font at 20 pixels, the size the tests lay
// out at, so measured widths need no scaling.
class UiTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = ImGui::CreateContext();
    ImFontConfig cfg;
    cfg.SizePixels = 20;
    font_ = ImGui::GetIO().Fonts->AddFontDefault(&cfg);
    unsigned char* pixels;
    int w, h;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);  // builds the glyphs
  }
  // The context owns the font atlas, so font_ is dead after this.
  void TearDown() override { ImGui::DestroyContext(context_); }

  // Measures the text as one unwrapped line: no width limit and a wrap width of 0.
  float width(std::string_view s, float size) const {
    return font_->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
  }

  ImGuiContext* context_ = nullptr;
  ImFont* font_ = nullptr;
};

TEST_F(UiTextLayoutTest, OneLineCentredBothWays) {
  const auto lines = layoutText(*font_, 20, "Play", {100, 100}, {300, 200}, 0.5f, 0.5f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "Play");
  EXPECT_NEAR(lines[0].topLeft.x, 200 - width("Play", 20) / 2, 0.01f);
  // The box runs from 100 to 200 in height, so its middle is 150, and half of the 20 pixel line
  // above that is 140.
  EXPECT_NEAR(lines[0].topLeft.y, 140, 0.01f);
}

TEST_F(UiTextLayoutTest, LongTextWrapsAtWordsWithinTheWidth) {
  const std::string text = "the quick brown fox jumps over the lazy dog";
  // The spare pixel absorbs rounding, so the first three words fit on a line.
  const float boxWidth = width("the quick brown", 20) + 1;
  const auto lines = layoutText(*font_, 20, text, {0, 0}, {boxWidth, 500}, 0, 0);
  ASSERT_GE(lines.size(), 3u);
  std::string joined;
  for (const auto& l : lines) {
    EXPECT_LE(width(l.text, 20), boxWidth);
    EXPECT_NE(l.text.front(), ' ');
    // Rejoining with single spaces shows that a wrap swallows just the space it breaks at and
    // loses no word.
    joined += (joined.empty() ? "" : " ") + std::string(l.text);
  }
  EXPECT_EQ(joined, text);
  EXPECT_NEAR(lines[1].topLeft.y - lines[0].topLeft.y, 20, 0.01f);
}

TEST_F(UiTextLayoutTest, NewlinesBreakAndRightAlignmentLinesUpTheEnds) {
  const auto lines = layoutText(*font_, 20, "Coins\n1200", {0, 0}, {400, 100}, 1, 1);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].topLeft.x + width("Coins", 20), 400, 0.01f);
  EXPECT_NEAR(lines[1].topLeft.x + width("1200", 20), 400, 0.01f);
  // Two lines of 20 in a box 100 high start at 60 and 80, so the last one ends on the bottom edge.
  EXPECT_NEAR(lines[1].topLeft.y + 20, 100, 0.01f) << "bottom-aligned block";
}

}  // namespace
