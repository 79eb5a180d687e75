/*
 * Plays a script in a separate process of the game and brings back the picture it took. Problems
 * come back as text in failure, so a caller must check that before reading the image.
 */
#include "GameShots.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestDisplay.h"

namespace test {

GameShot shootGame(const std::string& name, const std::string& script) {
  GameShot shot;
  if (!ensureDisplay(shot.failure)) return shot;
  // The process id in the name keeps test processes running at the same time out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() / ("busline-" + name + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string png = (dir / (name + ".png")).string();
  const std::string file = (dir / "run.scn").string();
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the game reads it.
  std::ofstream(file) << script << "\nscreenshot \"" << png << "\"\n";
  const std::string out = (dir / "out.txt").string();
  const std::string cmd =
      std::string(BUSLINE_BINARY) + " --script " + file + " --data-dir " + (dir / "data").string() + " > " + out + " 2>&1";
  const int status = std::system(cmd.c_str());
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::ifstream in(out);
    shot.failure = "the game run failed: " + std::string(std::istreambuf_iterator<char>(in), {});
    return shot;
  }
  shot.png = loadPng(png);
  if (!shot.png.ok) shot.failure = "no picture at " + png;
  if (std::getenv("BUSLINE_KEEP_SCREENSHOTS")) std::filesystem::copy_file(png, std::filesystem::temp_directory_path() / (name + ".png"), std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove_all(dir);
  return shot;
}

}  // namespace test
