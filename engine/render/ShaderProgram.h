// One linked GLSL program (OpenGL 3.3 core, or OpenGL ES 3.0 on the web) with its uniforms looked up by
// name and kept. Sources come without a #version line: the platform's kShaderPrelude (Shaders.h) goes in
// front of each stage.
//
// Vertex attributes are bound by location in the shader source (layout(location = N)). Valid while the GL
// context that built it lives; destroy it before the Window.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/MathTypes.h"

namespace sg {

class ShaderProgram {
 public:
  // Compiles and links; on failure the program is empty (Valid() false) and the GL log is written to Log.
  ShaderProgram(std::string_view name, const std::string& vertexSource, const std::string& fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Valid() const { return program_ != 0; }
  void Use() const;
  // Uniform setters on the program in use; an unknown name (optimised away, or a typo) is ignored.
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, Vec2 value);
  void Set(const char* name, Vec3 value);
  void Set(const char* name, Vec4 value);
  void Set(const char* name, const Mat4& value);
  void Set(const char* name, const Mat3& value);

 private:
  int Location(const char* name);

  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace sg
