#include "platform/gl/gl_helpers.h"

#include <cstddef>

namespace Engine {

namespace {

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Why a shader did not compile, or nothing when it did.
std::string CompileError(GLuint shader) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return {};
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return std::string("shader did not compile: ") + log;
}

}  // namespace

// Only the link's outcome is asked for, unless it failed: in a browser every such question waits
// for the GPU process to answer, and three of them for each program held up the first picture.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex), fs = Compile(GL_FRAGMENT_SHADER, fragment);
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = CompileError(vs);
    if (error.empty()) error = CompileError(fs);
    if (error.empty()) {
      char log[1024] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      error = std::string("shaders did not link: ") + log;
    }
    glDeleteProgram(program);
    program = 0;
  }
  glDeleteShader(vs);
  glDeleteShader(fs);
  return program;
}

void EnableAttribute(GLint location, GLint size, GLsizei stride, int offsetFloats) {
  glEnableVertexAttribArray(GLuint(location));
  glVertexAttribPointer(GLuint(location), size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(std::size_t(offsetFloats) * sizeof(float)));
}

void StreamVertices(GLuint buffer, GLsizeiptr& capacity, const std::vector<float>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(float));
  if (bytes > capacity) {
    capacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
}

}  // namespace Engine
