// The used-memory label: kilobytes, two blanks, megabytes, both as plain single-precision
// numbers; a readable notice where the memory probe has no figure.
#include <regex>

#include "BehaviourFixture.h"
#include "menu/ui/UIViewUsedMemory.h"
#include "platform/engine/Reflection.h"
#include "platform/engine/ui/Text.h"

namespace {
// A missing figure stands for a probe that could not read the memory size.
struct LabelCase {
  std::optional<int64_t> kilobytes;
  const char* label;
};
}  // namespace

class UsedMemoryLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(UsedMemoryLabel, Writes) { EXPECT_EQ(UIViewUsedMemory::label(GetParam().kilobytes), GetParam().label); }

// Megabytes are kilobytes / 1024 cut to seven significant digits: 11300 / 1024 = 11.03515625 is
// written as 11.03516, and 512 / 1024 as 0.5.
INSTANTIATE_TEST_SUITE_P(Figures, UsedMemoryLabel,
                         ::testing::Values(LabelCase{11264, "11264KB  11MB"}, LabelCase{11300, "11300KB  11.03516MB"},
                                           LabelCase{512, "512KB  0.5MB"}, LabelCase{0, "0KB  0MB"},
                                           LabelCase{std::nullopt, "Memory: n/a"}));

using UIViewUsedMemoryTest = BehaviourFixture;

TEST_F(UIViewUsedMemoryTest, ShowsThisProcessEveryFrame) {
  eng::Object& o = element(canvas(), "Memory", {});
  auto& text = o.add<eng::Text>();
  auto& view = o.add<UIViewUsedMemory>();
  // The label is set through reflection by the field's name, and is passed as its Component base.
  ASSERT_EQ(eng::Reflection::of(view)->field("memoryText")->set(&view, static_cast<eng::Component*>(&text)), "");
  frames(1);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(text.text, m, std::regex(R"(([0-9]+)KB  ([0-9.]+)MB)"))) << text.text;
  EXPECT_GT(std::stod(m[1].str()), 1000) << "a running process uses more than a megabyte";
  // Both numbers come from the same text, so they describe one reading and differ only by
  // rounding.
  EXPECT_NEAR(std::stod(m[2].str()), std::stod(m[1].str()) / 1024, 0.01);
  // Clearing the text proves that the next frame writes it again, even if the figure has not
  // changed.
  text.text.clear();
  frames(1);
  EXPECT_FALSE(text.text.empty()) << "written again the next frame";
}
