/*
 * Opens an SDL window with an OpenGL context and draws frames of an ImGui panel, over an instanced
 * scene of boxes once that has been added. open works in stages, and the destructor undoes those
 * that window_, context_ and imgui_ record. addBoxes needs the context that open left current; it
 * stores its GL objects in boxes_, which frame tests before drawing the scene. GL calls act on the
 * calling thread's current context, so one thread should make all these calls.
 */
#include "BareWindow.h"

#include <SDL2/SDL.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <vector>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "imgui.h"

namespace bare {

namespace {

// The size is applied first, along the box's own axes, then the turn, then the position. Normals
// need the turn alone, because scaling a box along its axes leaves its face normals pointing the
// same way.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPlace;  // xyz position, w turn about y in radians
layout(location = 3) in vec3 aSize;
layout(location = 4) in vec3 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vColor;
void main() {
  float c = cos(aPlace.w), s = sin(aPlace.w);
  mat3 turn = mat3(c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c);
  vNormal = turn * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(turn * (aPosition * aSize) + aPlace.xyz, 1.0);
}
)";

// A face turned from the light keeps 0.4 of its colour. With the light vector set in frame, a top
// face gets 0.4 + 0.8 * 0.8 = 1.04.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vColor;
uniform vec3 uTowardLight;
out vec4 fragColor;
void main() {
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  fragColor = vec4(vColor * (0.4 + 0.8 * max(dot(n, uTowardLight), 0.0)), 1.0);
}
)";

// Leaves error untouched on success, so addBoxes can compile both shaders and test once. That
// requires error to be empty on entry, as text already there reads as a failure.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
  }
  return s;
}

// Column-major perspective times a look-at, camera at `eye` looking at `target`, y up.
void viewProjection(const float eye[3], const float target[3], float aspect, float out[16]) {
  // The eye and target must differ, and the view must not be straight up or down: either case
  // divides by a zero length.
  float f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  float len = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  for (float& v : f) v /= len;
  float r[3] = {f[2], 0, -f[0]};  // forward × up, up = y
  len = std::sqrt(r[0] * r[0] + r[2] * r[2]);
  r[0] /= len;
  r[2] /= len;
  const float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
  const float view[16] = {r[0], u[0], -f[0], 0, r[1], u[1], -f[1], 0, r[2], u[2], -f[2], 0,
                          -(r[0] * eye[0] + r[1] * eye[1] + r[2] * eye[2]),
                          -(u[0] * eye[0] + u[1] * eye[1] + u[2] * eye[2]),
                          f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2], 1};
  // Half the vertical field is 30 degrees, so t is about 0.577 and the y scale 1 / t about 1.73.
  // Points nearer than 0.3 or farther than 500 are clipped.
  const float n = 0.3f, fa = 500, t = std::tan(30.0f * 3.14159265f / 180);
  const float proj[16] = {1 / (t * aspect), 0, 0, 0, 0, 1 / t, 0, 0, 0, 0, -(fa + n) / (fa - n), -1,
                          0, 0, -2 * fa * n / (fa - n), 0};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // Element (row, column) sits at column * 4 + row, so this is proj times view and the view
      // applies first. The layout is what glUniformMatrix4fv takes without transposing.
      for (int k = 0; k < 4; ++k) s += proj[k * 4 + row] * view[c * 4 + k];
      out[c * 4 + row] = s;
    }
}

}  // namespace

// Owns its GL objects, so it must be destroyed while their context is current. The zero defaults
// let a partly filled one be destroyed, since GL ignores deletion of name 0.
struct BareWindow::Boxes {
  GLuint program = 0, vao = 0, vertices = 0, places = 0;
  GLint viewProjection = -1, towardLight = -1;
  GLsizei instances = 0;
  ~Boxes() {
    glDeleteBuffers(1, &places);
    glDeleteBuffers(1, &vertices);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
  }
};

std::unique_ptr<BareWindow> BareWindow::open(std::string& error) {
  std::unique_ptr<BareWindow> w(new BareWindow);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  w->window_ = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) {
    error = SDL_GetError();
    // The destructor quits the video subsystem only when window_ is set, so this path has to do it
    // here. The later failures leave it to the destructor.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = SDL_GetError();
    return nullptr;
  }
  // Swaps do not wait for the display's refresh, so the refresh rate does not cap the frame rate.
  SDL_GL_SetSwapInterval(0);
  ImGui::CreateContext();
  // Stops ImGui loading or saving window layout, so earlier runs cannot affect this one.
  ImGui::GetIO().IniFilename = nullptr;
  if (!ImGui_ImplSDL2_InitForOpenGL(w->window_, w->context_) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    error = "ImGui cannot start";
    ImGui::DestroyContext();
    return nullptr;
  }
  // Set once both backends are up, so the destructor shuts down both or neither.
  w->imgui_ = true;
  return w;
}

BareWindow::~BareWindow() {
  if (context_) SDL_GL_MakeCurrent(window_, context_);
  // Reset by hand because members are destroyed after this body, when the context would already be
  // gone. The ImGui backend also frees GL objects, so it too goes before the context.
  boxes_.reset();
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool BareWindow::addBoxes(std::string& error) {
  auto b = std::make_unique<Boxes>();
  GLuint vs = compile(GL_VERTEX_SHADER, kVertex, error), fs = compile(GL_FRAGMENT_SHADER, kFragment, error);
  if (!error.empty()) return false;
  b->program = glCreateProgram();
  glAttachShader(b->program, vs);
  glAttachShader(b->program, fs);
  glLinkProgram(b->program);
  // Attached shaders are only marked here; GL frees them when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  b->viewProjection = glGetUniformLocation(b->program, "uViewProjection");
  b->towardLight = glGetUniformLocation(b->program, "uTowardLight");

  // A unit cube, 36 vertices with face normals, wound counter-clockwise from outside: for
  // each face two axes u, v with u × v along the normal.
  struct Face {
    float n[3], u[3], v[3];
  };
  const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  std::vector<float> cube;
  const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  for (const Face& f : faces)
    for (const auto& k : corners) {
      // Gives a cube of edge 1 centred on the origin, so aSize is a full edge length. The first
      // corner of the +x face is 0.5 * (1, -1, -1) = (0.5, -0.5, -0.5).
      for (int i = 0; i < 3; ++i) cube.push_back(0.5f * (f.n[i] + k[0] * f.u[i] + k[1] * f.v[i]));
      cube.insert(cube.end(), {f.n[0], f.n[1], f.n[2]});
    }
  // 25 × 20 boxes of edge 2 on a 120 × 120 ground slab.
  std::vector<float> places = {0, -0.05f, 0, 0, 120, 0.1f, 120, 0.3f, 0.55f, 0.25f};
  for (int i = 0; i < 500; ++i) {
    // Box 26 is column 1, row 1, so x = -33 and z = -21. Boxes stand 3 apart and their diagonal is
    // about 2.83, so no turn makes neighbours touch. Centre height 1 rests them on the slab, whose
    // top is at y = 0.
    const float x = static_cast<float>(i % 25) * 3 - 36, z = static_cast<float>(i / 25) * 3 - 24;
    places.insert(places.end(), {x, 1, z, static_cast<float>(i * 7 % 90) * 3.14159265f / 180, 2, 2, 2,
                                 0.3f + 0.7f * static_cast<float>(i % 5) / 4, 0.3f + 0.7f * static_cast<float>(i % 7) / 6,
                                 0.5f});
  }
  glGenVertexArrays(1, &b->vao);
  glBindVertexArray(b->vao);
  glGenBuffers(1, &b->vertices);
  glBindBuffer(GL_ARRAY_BUFFER, b->vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glGenBuffers(1, &b->places);
  // Attributes 0 and 1 keep the buffer that was bound when their pointers were set, so rebinding
  // here affects just the ones that follow.
  glBindBuffer(GL_ARRAY_BUFFER, b->places);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(places.size() * sizeof(float)), places.data(), GL_STATIC_DRAW);
  const GLsizei stride = 10 * sizeof(float);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  // Divisor 1 advances the attribute once per instance instead of once per vertex, so 36 vertices
  // share one row of places.
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glVertexAttribDivisor(3, 1);
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
  glVertexAttribDivisor(4, 1);
  glBindVertexArray(0);
  // The slab plus 500 boxes; must equal the number of ten-float rows in places.
  b->instances = 501;
  boxes_ = std::move(b);
  return true;
}

void BareWindow::frame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) ImGui_ImplSDL2_ProcessEvent(&e);
  int w = 0, h = 0;
  // On a high-DPI display the drawable can have more pixels than the window's 1280×720, and the
  // viewport is in pixels.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  glViewport(0, 0, w, h);
  glClearColor(0.55f, 0.7f, 0.9f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (boxes_) {
    const float eye[3] = {0, 30, -45}, target[3] = {0, 0, 5};
    float vp[16];
    viewProjection(eye, target, h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1, vp);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glUseProgram(boxes_->program);
    glUniformMatrix4fv(boxes_->viewProjection, 1, GL_FALSE, vp);
    glUniform3f(boxes_->towardLight, 0.4f, 0.8f, -0.45f);
    glBindVertexArray(boxes_->vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, boxes_->instances);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
  }
  // Both backends go before ImGui::NewFrame, which uses the display size, time and input they
  // supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(20, 20));
  ImGui::Begin("Level 1", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::Text("Coins 1200");
  ImGui::Text("Passengers 3 / 8");
  ImGui::Text("Time 00:42");
  // Static so the slider's value lasts between frames.
  static float speed = 0.5f;
  ImGui::SliderFloat("Volume", &speed, 0, 1);
  ImGui::ProgressBar(0.7f);
  ImGui::Button("Home");
  ImGui::SameLine();
  ImGui::Button("Next");
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  SDL_GL_SwapWindow(window_);
}

}  // namespace bare
