/*
 * Translates a label's alignment between its enumerator, its text name and a pair of fractions,
 * and guards the font size. Reflection reads and writes the alignment by name, while the two
 * fraction methods compute theirs from the enumerator's position. The font size has one check,
 * shared by reflection, which gets the refusal text back, and by setFontSize, which logs it.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/EnumNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"

namespace eng {

namespace {
using A = Text::Align;
// These names are what the alignment property reads and writes, so renaming one changes which text
// is accepted.
constexpr EnumNames<A, 9> kAlignments{{{{A::UpperLeft, "upper-left"},
                                        {A::UpperCenter, "upper-center"},
                                        {A::UpperRight, "upper-right"},
                                        {A::MiddleLeft, "middle-left"},
                                        {A::MiddleCenter, "middle-center"},
                                        {A::MiddleRight, "middle-right"},
                                        {A::LowerLeft, "lower-left"},
                                        {A::LowerCenter, "lower-center"},
                                        {A::LowerRight, "lower-right"}}}};
}  // namespace

// The enumeration runs row by row from the top, three to a row.
float Text::horizontalAlignment() const { return static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f; }
float Text::verticalAlignment() const { return 1.0f - static_cast<float>(static_cast<int>(alignment) / 3) * 0.5f; }

std::string Text::alignmentName() const { return kAlignments.name(alignment); }
std::string Text::trySetAlignmentName(std::string name) { return kAlignments.assign(name, alignment); }

std::string Text::trySetFontSize(int size) {
  // Returns before the assignment, so a refused size leaves the previous one in force.
  if (size <= 0) return "the font size must be positive, got " + std::to_string(size);
  fontSize_ = size;
  return {};
}

void Text::setFontSize(int size) {
  if (std::string refusal = trySetFontSize(size); !refusal.empty()) Log::error("Text on " + object().path() + ": " + refusal);
}

ENG_REGISTER_TYPE(Text);

void Text::reflect(TypeBuilder<Text>& t) {
  t.base<Graphic>()
      .field("text", &Text::text)
      .field("font", &Text::font)
      .property("fontSize", &Text::fontSize, &Text::trySetFontSize)
      .property("alignment", &Text::alignmentName, &Text::trySetAlignmentName);
}

}  // namespace eng
