// The bare reference start: SDL, a 1280×720 OpenGL 3.3 window and Dear ImGui, then frames of
// the reference interface (over 500 lit boxes with --boxes) until --frames N are shown.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BareWindow.h"

int main(int argc, char** argv) {
  int frames = 1;
  bool boxes = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--boxes") == 0) boxes = true;
    else {
      std::fprintf(stderr, "usage: bare_start [--frames N] [--boxes]\n");
      return 2;
    }
  }
  std::string error;
  std::unique_ptr<bare::BareWindow> window = bare::BareWindow::open(error);
  if (!window || (boxes && !window->addBoxes(error))) {
    std::fprintf(stderr, "bare_start: %s\n", error.c_str());
    return 1;
  }
  for (int i = 0; i < frames; ++i) window->frame();
  window.reset();
  SDL_Quit();
  return 0;
}
