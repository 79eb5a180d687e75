// The reference our window is measured against: what any SDL2 + OpenGL 3.3 + Dear ImGui
// program does, with none of the game's code. A 1280×720 window, a core context, ImGui
// with its own SDL and OpenGL backends, a small interface of a few labels, buttons and a
// slider, and (optionally) 500 lit boxes on a ground plane drawn in one instanced call.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace bare {

class BareWindow {
 public:
  // Null and a reason when SDL, the context or ImGui cannot start.
  static std::unique_ptr<BareWindow> open(std::string& error);
  ~BareWindow();
  BareWindow(const BareWindow&) = delete;
  BareWindow& operator=(const BareWindow&) = delete;

  // Builds the boxes' buffers and shader; false and a reason when the shader does not build.
  bool addBoxes(std::string& error);
  // One frame: events polled, clear, the boxes when added, the interface, swap.
  void frame();

 private:
  BareWindow() = default;
  struct Boxes;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool imgui_ = false;
  std::unique_ptr<Boxes> boxes_;
};

}  // namespace bare
