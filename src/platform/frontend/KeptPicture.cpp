#include "platform/frontend/KeptPicture.h"

#include <cstddef>
#include <vector>

namespace eng {

namespace {

// Rectangles in pixels from the bottom left, to clip space; each is its flat colour, or the
// kept texels where it is marked to copy them.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aCopy;
uniform vec2 uSize;
flat out vec4 vColor;
flat out int vCopy;
void main() {
  vColor = aColor;
  vCopy = int(aCopy);
  gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
uniform sampler2D uPicture;
flat in vec4 vColor;
flat in int vCopy;
out vec4 fragColor;
void main() { fragColor = vCopy != 0 ? texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0) : vColor; }
)";

// llvmpipe bins its work in tiles of 64 pixels; half that follows the panels' edges closer.
constexpr int kTile = 32;

struct Vertex {
  float x, y;
  uint32_t colour;  // the pixel's bytes, red first
  float copy;       // 1: the kept texels instead
};

template <typename V>
void addRect(std::vector<V>& out, const PixelRect& r, V v) {
  const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const float x1 = static_cast<float>(r.x + r.width), y1 = static_cast<float>(r.y + r.height);
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}}) {
    v.x = x;
    v.y = y;
    out.push_back(v);
  }
}

void colourOf(uint32_t pixel, float out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<float>((pixel >> (8 * i)) & 0xff) / 255.0f;
}

}  // namespace

std::unique_ptr<KeptPicture> KeptPicture::create(std::string& error) {
  std::unique_ptr<KeptPicture> k(new KeptPicture);
  error = k->shader_.build(kVertex, kFragment);
  if (!error.empty()) {
    error = "kept picture shader: " + error;
    return nullptr;
  }
  k->shader_.use();
  glUniform1i(k->shader_.uniform("uPicture"), 0);
  k->size_ = k->shader_.uniform("uSize");
  glUseProgram(0);

  glGenVertexArrays(1, &k->vao_);
  glBindVertexArray(k->vao_);
  glGenBuffers(1, &k->vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, k->vertices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, copy)));
  glBindVertexArray(0);
  return k;
}

KeptPicture::~KeptPicture() {
  release();
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void KeptPicture::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
}

bool KeptPicture::beginKeeping(int width, int height) {
  if (framebuffer_ && (width != width_ || height != height_)) release();
  if (!framebuffer_) {
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    width_ = width;
    height_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      release();
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void KeptPicture::endKeeping() {
  std::vector<uint32_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  tiles_ = splitIntoTiles(pixels, width_, height_, kTile);

  std::vector<Vertex> rects;
  for (const PixelRect& r : tiles_.flat) addRect(rects, r, Vertex{0, 0, r.colour, 0});
  for (const PixelRect& r : tiles_.copied) addRect(rects, r, Vertex{0, 0, 0, 1});
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(rects.size() * sizeof(Vertex)), rects.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  count_ = static_cast<GLsizei>(rects.size());
}

void KeptPicture::show(GLuint framebuffer) const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width_, height_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  float clear[4];
  colourOf(tiles_.background, clear);
  glClearColor(clear[0], clear[1], clear[2], clear[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  const float size[2] = {static_cast<float>(width_), static_cast<float>(height_)};
  if (count_ > 0) {
    shader_.use();
    glUniform2fv(size_, 1, size);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, count_);
    glBindVertexArray(0);
  }
}

}  // namespace eng
