// Runs the game on a script under the test display and loads the screenshot the script took:
// the script's text is given without its `screenshot` line, which is added at the end.
#pragma once

#include <string>

#include "FrameAnalysis.h"

namespace test {

struct GameShot {
  LoadedPng png;
  std::string failure;  // empty when the run passed and the picture loaded
};

GameShot shootGame(const std::string& name, const std::string& script);

}  // namespace test
