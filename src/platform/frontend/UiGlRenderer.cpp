/*
 * Plays ImGui's draw data through one shader, one vertex array and two buffers refilled for each
 * list. create needs a current OpenGL context and an ImGui context whose fonts are already added;
 * it uploads the atlas and hands its texture name to ImGui, which returns it in the draw commands.
 * render then sets the state, uploads each list and issues one clipped draw per visible command.
 */
#include "platform/frontend/UiGlRenderer.h"

#include <cstddef>

namespace eng {

namespace {

// The locations must match the attribute numbers in create. A flat shape has solidUv() at all its
// vertices, so the interpolated x stays at -1 and the fragment shader skips the atlas.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The atlas has no mipmaps: an explicit level spares working out derivatives for the lookup.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (vUv.x >= 0.0) c *= textureLod(uTexture, vUv, 0.0);
  fragColor = c;
}
)";

}  // namespace

std::unique_ptr<UiGlRenderer> UiGlRenderer::create(std::string& error) {
  std::unique_ptr<UiGlRenderer> r(new UiGlRenderer);
  error = r->shader_.build(kVertex, kFragment);
  if (!error.empty()) {
    error = "interface shader: " + error;
    return nullptr;
  }
  r->projection_ = r->shader_.uniform("uProjection");
  r->texture_ = r->shader_.uniform("uTexture");

  glGenVertexArrays(1, &r->vao_);
  glBindVertexArray(r->vao_);
  glGenBuffers(1, &r->vertices_);
  glGenBuffers(1, &r->indices_);
  glBindBuffer(GL_ARRAY_BUFFER, r->vertices_);
  // The vertex array remembers this index buffer binding, and each glVertexAttribPointer below
  // captures the vertex buffer bound at that moment, so both are bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->indices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Normalised: a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                        reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);

  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // The pixels belong to the atlas and are not freed here. Fonts added after this upload would not
  // be in the texture.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  glGenTextures(1, &r->fontTexture_);
  glBindTexture(GL_TEXTURE_2D, r->fontTexture_);
  // Only level 0 is uploaded; the default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Zero means rows as wide as the image; a length left by other code would skew the glyphs.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, 0);
  io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(r->fontTexture_)));
  io.BackendRendererName = "busline";
  // Tells ImGui that a list may pass 65,536 vertices with 16-bit indices, which holds only while
  // render applies VtxOffset.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  return r;
}

// Names are still zero when create gives up on the shader. The OpenGL context must be current
// here.
UiGlRenderer::~UiGlRenderer() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (indices_) glDeleteBuffers(1, &indices_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiGlRenderer::setState(const ImDrawData& data, int width, int height) {
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that an opaque target stays opaque: half-transparent over 1 gives
  // 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  // Display pixels, top left at DisplayPos, to clip space.
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  // Column by column, with y turned over. For an 800 by 600 display at 0,0, x = 800 gives 2 - 1 =
  // 1, y = 0 gives 1 and y = 600 gives -2 + 1 = -1.
  const float projection[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0,
                                (r + l) / (l - r), (t + b) / (b - t), 0, 1};
  shader_.use();
  glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
  glUniform1i(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
}

void UiGlRenderer::render(const ImDrawData& data) {
  const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
  const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
  // A minimised window can have no size; leaving here also keeps setState from dividing by zero.
  if (width <= 0 || height <= 0 || data.CmdListsCount == 0) return;
  setState(data, width, height);
  const ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    // Each list replaces the contents of both buffers, so its commands' offsets count from its own
    // start.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        // The reset value is a marker, not a function to call. State changed by another callback
        // stays changed until such a marker follows.
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState) setState(data, width, height);
        else cmd.UserCallback(&list, &cmd);
        continue;
      }
      const float x0 = (cmd.ClipRect.x - origin.x) * scale.x, y0 = (cmd.ClipRect.y - origin.y) * scale.y;
      const float x1 = (cmd.ClipRect.z - origin.x) * scale.x, y1 = (cmd.ClipRect.w - origin.y) * scale.y;
      if (x1 <= x0 || y1 <= y0) continue;
      // OpenGL counts the scissor box from the bottom: with a height of 600, a clip ending at y1 =
      // 100 starts at 500. Empty boxes are skipped above, since a negative size is an error.
      glScissor(static_cast<int>(x0), static_cast<int>(height - y1), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace eng
