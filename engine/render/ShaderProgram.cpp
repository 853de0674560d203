/*
 * Builds a GL program from a vertex and a fragment source and sets its uniforms by name. The
 * constructor compiles both stages, links them and logs failures, leaving program_ at 0 if any
 * step fails. Each Set finds its uniform through Location, which caches the answer, and writes to
 * the program currently in use, so Use must come first.
 */
#include "engine/render/ShaderProgram.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>
#include "engine/render/Gl.h"

#include "engine/base/Log.h"
#include "engine/render/Shaders.h"

namespace sg {

namespace {

// Puts the shared prelude ahead of the source as one shader text. Returns 0 after logging a
// failure, with the shader object already deleted.
GLuint Compile(std::string_view name, GLenum stage, const std::string& source) {
  const char* texts[2] = {kShaderPrelude, source.c_str()};
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 2, texts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetShaderInfoLog(shader, sizeof text, nullptr, text);
    Log::Error(std::string("shader \"") + std::string(name) + "\" (" +
               (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + text);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, const std::string& vertexSource,
                             const std::string& fragmentSource) {
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages have been compiled by now, so errors in both are logged even though one is enough
  // to prevent linking.
  if (vs && fs) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char text[2048] = {};
      glGetProgramInfoLog(program_, sizeof text, nullptr, text);
      Log::Error(std::string("shader \"") + std::string(name) + "\" does not link: " + text);
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // A linked program keeps its attached shaders alive until it is deleted itself, so this just
  // gives up our hold; a stage whose partner failed is freed at once.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  // Locations are fixed once a program is linked, so they can be cached. A missing name is cached
  // as -1 too, which glUniform calls ignore silently, so setting a uniform the shader lacks does
  // nothing.
  const int location = program_ ? glGetUniformLocation(program_, name) : -1;
  locations_.emplace(name, location);
  return location;
}

void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, Vec2 value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, Vec3 value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, Vec4 value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const Mat4& value) {
  // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const Mat3& value) {
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace sg
