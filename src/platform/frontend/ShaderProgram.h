// A linked GLSL program. Compile and link errors come back as text, never as a crash.
#pragma once

#include <string>

#include "platform/frontend/Gl.h"

namespace eng {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Returns an empty string on success, else the compiler's or linker's message.
  std::string build(const char* vertexSource, const char* fragmentSource);
  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

 private:
  GLuint id_ = 0;
};

}  // namespace eng
