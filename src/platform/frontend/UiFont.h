// The fonts of the window: DejaVu Sans for the interface and DejaVu Sans Mono for the console
// (Debian's fonts-dejavu-core), baked by Dear ImGui's own TrueType rasteriser. A font file
// that is missing, unreadable or not a TrueType font gives one log line, and ImGui's built-in
// font is used instead, so the game still has text.
#pragma once

#include <string>

struct ImFont;
struct ImFontAtlas;

namespace eng {

inline constexpr const char* kInterfaceFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kConsoleFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Adds the font at `file` baked at `pixels` to the atlas; the built-in font when `file` is
// empty or cannot be used (then logged once for that file). Never null.
ImFont* addFont(ImFontAtlas& atlas, float pixels, const std::string& file);

// Why `file` cannot serve as a font; empty when it can.
std::string fontProblem(const std::string& file);

}  // namespace eng
