// The interface font: DejaVu Sans when it can be read, else ImGui's built-in font with one
// line in the log per unusable file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "imgui.h"
#include "platform/engine/CaptureLog.h"
#include "platform/frontend/UiFont.h"

using namespace eng;

namespace {

// The process id keeps test programs running at the same time off each other's files. The unnamed
// stream closes at the end of its statement, so the content is written before the path is
// returned; the caller removes the file.
std::string tempFile(const char* name, const std::string& content) {
  const auto path = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
  std::ofstream(path, std::ios::binary) << content;
  return path.string();
}

TEST(UiFont, TheDejaVuFontsAreUsableAndBrokenFilesAreNamedWithTheReason) {
  EXPECT_EQ(fontProblem(kInterfaceFontFile), "") << "fonts-dejavu-core is installed";
  EXPECT_EQ(fontProblem(kConsoleFontFile), "");
  EXPECT_EQ(fontProblem("/no/such/font.ttf"), "No such file or directory");
  const std::string empty = tempFile("empty-font", "");
  // Long enough that the refusal has to come from the content and not from a missing or empty
  // file.
  const std::string garbage = tempFile("garbage-font", std::string(4096, 'x'));
  EXPECT_EQ(fontProblem(empty), "the file is empty");
  EXPECT_EQ(fontProblem(garbage), "not a TrueType font");
  std::filesystem::remove(empty);
  std::filesystem::remove(garbage);
}

TEST(UiFont, AnUnusableFileFallsBackToTheBuiltInFontWithOneLogLine) {
  CaptureLog log;
  ImFontAtlas atlas;
  ImFont* real = addFont(atlas, 30, kInterfaceFontFile);
  ASSERT_NE(real, nullptr);
  EXPECT_EQ(log.sink->lines().size(), 0u);
  const std::string broken = tempFile("broken-font", "not a font at all");
  ImFont* first = addFont(atlas, 30, broken);
  // The same file at a second size still gives a usable font, but the count below stays at one
  // line.
  ImFont* second = addFont(atlas, 20, broken);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(log.sink->count("cannot be used (not a TrueType font): the built-in font stands in"), 1);
  EXPECT_TRUE(log.sink->contains(broken));
  ASSERT_TRUE(atlas.Build());
  // Glyphs can be looked up only once the atlas is built. 0xE9 is é, and the lookup without
  // fallback gives null for a missing letter instead of a substitute.
  EXPECT_NE(real->FindGlyphNoFallback(0xE9), nullptr) << "DejaVu has the accented letters";
  std::filesystem::remove(broken);
}

}  // namespace
