/*
 * Builds a GL program from two sources: each stage is compiled, both are linked, and the first
 * failure ends the build with its log as the returned text.
 */
#include "platform/frontend/ShaderProgram.h"

#include <vector>

namespace eng {

namespace {

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero and is 0 when there is no log; one zeroed char then still
  // reads as an empty string.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, text.data());
  return text.data();
}

GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + shaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

std::string ShaderProgram::build(const char* vertexSource, const char* fragmentSource) {
  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return error;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return error;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here, and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, text.data());
    glDeleteProgram(program);
    return std::string("link: ") + text.data();
  }
  // The old program is replaced only after a good link, so a failed rebuild leaves it usable.
  // Uniform locations must be looked up again afterwards.
  if (id_) glDeleteProgram(id_);
  id_ = program;
  return {};
}

}  // namespace eng
