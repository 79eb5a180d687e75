// Draws Dear ImGui's draw lists with OpenGL, in place of ImGui's own backend renderer, which
// multiplies every fragment by a font-atlas lookup, even those of the flat panels and buttons
// that make up most of the interface's pixels (on llvmpipe a lookup is paid per pixel).
// Vertices whose texture coordinate is solidUv() take their colour alone; everything else
// (text, ImGui's own shapes) is the atlas times the colour, as before.
#pragma once

#include <memory>
#include <string>

#include "imgui.h"
#include "platform/frontend/ShaderProgram.h"

namespace eng {

class UiGlRenderer {
 public:
  // For the current ImGui context: builds its font atlas into a texture.
  static std::unique_ptr<UiGlRenderer> create(std::string& error);
  ~UiGlRenderer();
  UiGlRenderer(const UiGlRenderer&) = delete;
  UiGlRenderer& operator=(const UiGlRenderer&) = delete;

  // Into the bound framebuffer; leaves blending and the scissor test off.
  void render(const ImDrawData& data);

  static ImVec2 solidUv() { return {-1, -1}; }

 private:
  UiGlRenderer() = default;
  void setState(const ImDrawData& data, int width, int height);
  ShaderProgram shader_;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, fontTexture_ = 0;
  GLint projection_ = -1, texture_ = -1;
};

}  // namespace eng
