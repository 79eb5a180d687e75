#include "platform/frontend/SkyBackground.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/frontend/Mat4.h"

namespace eng {

namespace {

// Directions around the camera, turned with the view only, pushed to the far plane; the
// gradient is worked out per vertex and blended across the dome's triangles.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
  vColor = mix(uHorizon, uZenith, sqrt(max(aDirection.y, 0.0)));
  gl_Position = (uViewProjection * vec4(aDirection, 1.0)).xyww;
}
)";

const char* kFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

constexpr int kAround = 32;

// Heights (sine of the elevation) of the dome's rings from the zenith down to the horizon,
// spaced so the square-root blend steps evenly. Below the horizon is the horizon's colour,
// cleared with the depth: the dome covers only the upper part of the view, which is all
// llvmpipe rasterises of it.
std::vector<float> ringHeights() {
  std::vector<float> h;
  constexpr int kRings = 8;
  for (int k = kRings; k >= 0; --k) h.push_back(static_cast<float>(k * k) / (kRings * kRings));
  return h;
}

}  // namespace

std::unique_ptr<SkyBackground> SkyBackground::create(std::string& error) {
  std::unique_ptr<SkyBackground> sky(new SkyBackground);
  error = sky->shader_.build(kVertex, kFragment);
  if (!error.empty()) {
    error = "sky shader: " + error;
    return nullptr;
  }
  sky->viewProjection_ = sky->shader_.uniform("uViewProjection");
  sky->zenith_ = sky->shader_.uniform("uZenith");
  sky->horizon_ = sky->shader_.uniform("uHorizon");

  std::vector<float> directions;
  const std::vector<float> heights = ringHeights();
  for (float h : heights) {
    const float across = std::sqrt(std::max(0.0f, 1 - h * h));
    for (int i = 0; i <= kAround; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kAround;
      directions.insert(directions.end(), {across * std::cos(a), h, across * std::sin(a)});
    }
  }
  std::vector<GLuint> indices;
  const GLuint stride = kAround + 1;
  for (GLuint r = 0; r + 1 < heights.size(); ++r)
    for (GLuint i = 0; i < kAround; ++i) {
      const GLuint a = r * stride + i, b = a + 1, c = a + stride, d = c + 1;
      indices.insert(indices.end(), {a, b, d, a, d, c});
    }
  sky->indexCount_ = static_cast<GLsizei>(indices.size());

  glGenVertexArrays(1, &sky->vao_);
  glBindVertexArray(sky->vao_);
  glGenBuffers(1, &sky->vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, sky->vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(float)), directions.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glGenBuffers(1, &sky->indices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sky->indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  return sky;
}

SkyBackground::~SkyBackground() {
  if (indices_) glDeleteBuffers(1, &indices_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SkyBackground::draw(Quat rotation, float fovYDegrees, float aspect) {
  // Only the view's turn matters: the dome goes wherever the camera does.
  const Mat4 viewProjection = Mat4::perspective(fovYDegrees, aspect, 0.1f, 10.0f) * Mat4::view({}, rotation);
  shader_.use();
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m);
  glUniform3f(zenith_, kZenith.r, kZenith.g, kZenith.b);
  glUniform3f(horizon_, kHorizon.r, kHorizon.g, kHorizon.b);
  // Drawn after the opaque shapes, so only the uncovered pixels are filled.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace eng
