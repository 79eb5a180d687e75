/*
 * Keeps a drawn frame and replays it cheaply. The order is beginKeeping, drawing, endKeeping, then
 * show as often as wanted. endKeeping reads the pixels back, has them split into tiles and fills
 * two vertex buffers, one for flat rectangles and one for copied ones; show clears to the
 * background and draws both. The pixels read back also stay in memory, so that heldBy can compare
 * another framebuffer with them. All of it needs the GL context current, the destructor included.
 */
#include "platform/frontend/KeptPicture.h"

#include <cstddef>
#include <vector>

namespace eng {

namespace {

// Rectangles in pixels from the bottom left, to clip space.
const char* kCopyVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uSize;
void main() { gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0); }
)";

// Fetches the texel at the pixel's own coordinates, without filtering or texture coordinates. This
// relies on show setting a viewport that starts at 0, 0 and has the picture's size.
const char* kCopyFragment = R"(#version 330 core
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0); }
)";

const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aColor;
uniform vec2 uSize;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// llvmpipe bins its work in tiles of 64 pixels; half that follows the panels' edges closer.
constexpr int kTile = 32;

// The layout is shared with the attribute pointers in create; the colour goes to GL as four
// normalised bytes, so it needs no conversion from the pixels read back.
struct FlatVertex {
  float x, y;
  uint32_t colour;  // the pixel's bytes, red first
};

// Adds two triangles, six vertices, per rectangle. `v` is a copy whose position is overwritten at
// each corner, while anything else in it, such as the colour, is repeated in all six.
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

struct CopyVertex {
  float x, y;
};

// Red is the lowest byte: 0xff0000ff gives 1, 0, 0, 1, an opaque red.
void colourOf(uint32_t pixel, float out[4]) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<float>((pixel >> (8 * i)) & 0xff) / 255.0f;
}

// Waits for the GPU to finish drawing into the framebuffer, so it is costly. Rows come bottom
// first and tightly packed, as four-byte pixels always meet the alignment of 4.
std::vector<uint32_t> readBack(GLuint framebuffer, int width, int height) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

}  // namespace

std::unique_ptr<KeptPicture> KeptPicture::create(std::string& error) {
  std::unique_ptr<KeptPicture> k(new KeptPicture);
  error = k->copyShader_.build(kCopyVertex, kCopyFragment);
  if (error.empty()) error = k->flatShader_.build(kFlatVertex, kFlatFragment);
  if (!error.empty()) {
    error = "kept picture shader: " + error;
    return nullptr;
  }
  k->copyShader_.use();
  // glUniform acts on the program in use, and the value stays with that program, so the texture
  // unit is set just once here.
  glUniform1i(k->copyShader_.uniform("uPicture"), 0);
  k->copySize_ = k->copyShader_.uniform("uSize");
  k->flatSize_ = k->flatShader_.uniform("uSize");
  glUseProgram(0);

  glGenVertexArrays(1, &k->copyVao_);
  glBindVertexArray(k->copyVao_);
  glGenBuffers(1, &k->copyVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, k->copyVertices_);
  glEnableVertexAttribArray(0);
  // The vertex array remembers which buffer this attribute reads from. endKeeping can therefore
  // refill the same buffer, even at another size, without setting the pointers again.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(CopyVertex), nullptr);
  glGenVertexArrays(1, &k->flatVao_);
  glBindVertexArray(k->flatVao_);
  glGenBuffers(1, &k->flatVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, k->flatVertices_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(FlatVertex),
                        reinterpret_cast<void*>(offsetof(FlatVertex, colour)));
  glBindVertexArray(0);
  return k;
}

KeptPicture::~KeptPicture() {
  release();
  for (GLuint b : {copyVertices_, flatVertices_})
    if (b) glDeleteBuffers(1, &b);
  for (GLuint a : {copyVao_, flatVao_})
    if (a) glDeleteVertexArrays(1, &a);
}

// Emptying pixels_ makes heldBy answer false until another picture is kept; the zeroed names let
// release run twice without harm. Shaders and vertex buffers do not depend on the size and stay.
void KeptPicture::release() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
  width_ = height_ = 0;
  pixels_.clear();
}

bool KeptPicture::beginKeeping(int width, int height) {
  if (framebuffer_ && (width != width_ || height != height_)) release();
  if (!framebuffer_) {
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them this one-level texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Lets the picture be drawn with depth and stencil tests; only its colour is kept.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Stored before the check because release sets them back to zero on failure. Deleting the
    // bound framebuffer also unbinds it.
    width_ = width;
    height_ = height;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      release();
      return false;
    }
  }
  // Binds it on the path where an existing framebuffer is used again.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void KeptPicture::endKeeping() {
  pixels_ = readBack(framebuffer_, width_, height_);
  tiles_ = splitIntoTiles(pixels_, width_, height_, kTile);

  std::vector<CopyVertex> copy;
  for (const PixelRect& r : tiles_.copied) addRect(copy, r, CopyVertex{});
  std::vector<FlatVertex> flat;
  for (const PixelRect& r : tiles_.flat) addRect(flat, r, FlatVertex{0, 0, r.colour});
  glBindBuffer(GL_ARRAY_BUFFER, copyVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(copy.size() * sizeof(CopyVertex)), copy.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, flatVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.size() * sizeof(FlatVertex)), flat.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Counted in vertices for glDrawArrays: three rectangles make 18.
  copyCount_ = static_cast<GLsizei>(copy.size());
  flatCount_ = static_cast<GLsizei>(flat.size());
}

// Needs a picture finished by endKeeping. The scissor and colour mask would limit even the clear,
// and blending would mix in what was there before. Culling could drop the rectangles, which wind
// counter-clockwise, if clockwise faces were left as the front. None of these states is restored,
// so the next pass must set its own.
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
  if (flatCount_ > 0) {
    flatShader_.use();
    glUniform2fv(flatSize_, 1, size);
    glBindVertexArray(flatVao_);
    glDrawArrays(GL_TRIANGLES, 0, flatCount_);
  }
  if (copyCount_ > 0) {
    copyShader_.use();
    glUniform2fv(copySize_, 1, size);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(copyVao_);
    glDrawArrays(GL_TRIANGLES, 0, copyCount_);
  }
  glBindVertexArray(0);
}

// The two pixel vectors have equal lengths, since a change of size goes through release, which
// empties pixels_. The whole read back is paid for even when the first pixel differs.
bool KeptPicture::heldBy(GLuint framebuffer) const {
  if (pixels_.empty()) return false;
  const std::vector<uint32_t> held = readBack(framebuffer, width_, height_);
  // Pixels 0xff102030 and 0x00102030 differ only in the top byte, which the mask removes, so they
  // count as equal.
  constexpr uint32_t kColour = 0x00ffffff;  // red, green and blue bytes
  for (size_t i = 0; i < held.size(); ++i)
    if ((held[i] ^ pixels_[i]) & kColour) return false;
  return true;
}

}  // namespace eng
