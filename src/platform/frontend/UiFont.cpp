#include "platform/frontend/UiFont.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "imgui.h"
#include "platform/engine/Log.h"

// A private copy of ImGui's rasteriser, only to check a file before ImGui takes it (ImGui
// stops the program on a font it cannot read).
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "imstb_truetype.h"

namespace eng {

namespace {

bool readAll(const std::string& file, std::vector<unsigned char>& out, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = std::strerror(errno);
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) {
    why = std::strerror(errno);
    return false;
  }
  return true;
}

std::string checkFont(const std::vector<unsigned char>& data) {
  if (data.empty()) return "the file is empty";
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  stbtt_fontinfo info;
  if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) return "not a TrueType font";
  if (stbtt_FindGlyphIndex(&info, 'A') == 0) return "the font has no Latin letters";
  return {};
}

}  // namespace

std::string fontProblem(const std::string& file) {
  std::vector<unsigned char> data;
  std::string why;
  if (!readAll(file, data, why)) return why;
  return checkFont(data);
}

ImFont* addFont(ImFontAtlas& atlas, float pixels, const std::string& file) {
  ImFontConfig config;
  config.SizePixels = pixels;
  if (file.empty()) return atlas.AddFontDefault(&config);
  std::vector<unsigned char> data;
  std::string why;
  if (readAll(file, data, why)) why = checkFont(data);
  if (!why.empty()) {
    static std::set<std::string> told;  // one line per file, however many layers ask
    if (told.insert(file).second) Log::error("Font " + file + " cannot be used (" + why + "): the built-in font stands in");
    return atlas.AddFontDefault(&config);
  }
  // The atlas keeps its own copy of the data and frees it with itself.
  void* copy = IM_ALLOC(data.size());
  std::memcpy(copy, data.data(), data.size());
  config.FontDataOwnedByAtlas = true;
  return atlas.AddFontFromMemoryTTF(copy, static_cast<int>(data.size()), pixels, &config);
}

}  // namespace eng
