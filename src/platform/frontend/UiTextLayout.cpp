/*
 * Cuts the text at newlines, wraps each paragraph to the box, then places the finished lines as
 * one block. The returned lines are views into the caller's text, not copies, so that text must
 * outlive them.
 */
#include "platform/frontend/UiTextLayout.h"

#include <algorithm>

#include "imgui.h"

namespace eng {

std::vector<TextLine> layoutText(const ImFont& font, float size, std::string_view text, Vec2 boxMin, Vec2 boxMax,
                                 float alignX, float alignY) {
  const float width = std::max(1.0f, boxMax.x - boxMin.x);
  const float scale = size / font.FontSize;
  std::vector<std::string_view> lines;
  size_t start = 0;
  // With `<=`, an empty text or one ending in a newline still gives a last, empty line: "a\n"
  // becomes "a" and "".
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const char* p = text.data() + start;
    const char* stop = text.data() + end;
    // An empty paragraph still takes a line.
    if (p == stop) lines.emplace_back(p, 0);
    while (p < stop) {
      const char* cut = font.CalcWordWrapPositionA(scale, p, stop, width);
      if (cut == p) ++cut;  // a glyph wider than the box still has to go somewhere
      std::string_view line(p, static_cast<size_t>(cut - p));
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      lines.push_back(line);
      p = cut;
      while (p < stop && *p == ' ') ++p;
    }
    start = end + 1;
  }

  const float lineHeight = size;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // The spare height goes negative when the block is too tall: two lines of 16 in a box of 20 at
  // alignY 0.5 start 6 above it.
  float y = boxMin.y + (boxMax.y - boxMin.y - blockHeight) * alignY;
  std::vector<TextLine> out;
  out.reserve(lines.size());
  for (std::string_view line : lines) {
    const float w = font.CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
    out.push_back({line, {boxMin.x + (width - w) * alignX, y}});
    y += lineHeight;
  }
  return out;
}

}  // namespace eng
