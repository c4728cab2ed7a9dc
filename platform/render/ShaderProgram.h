#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Math.h"
#include "platform/window/GlProfile.h"

namespace engine {

// One GL program made from a vertex and a fragment body. The bodies are written once, in the
// common subset of GLSL 3.30 and GLSL ES 3.00; the profile's #version line (and, for ES, the
// default precision) is put in front.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False with the compiler's or linker's log in *error.
  bool Build(GlProfile profile, const char* vertexBody, const char* fragmentBody, std::string* error);
  static std::string Source(GlProfile profile, const char* body);

  void Use() const;
  unsigned int Id() const { return program_; }

  // Uniform setters by name; the location is looked up once. Unknown names are ignored (the
  // compiler drops unused uniforms).
  void Set(const char* name, float v);
  void Set(const char* name, int v);
  void Set(const char* name, Vec2 v);
  void Set(const char* name, Vec3 v);
  void Set(const char* name, Vec4 v);
  void Set(const char* name, const glm::mat3& m);
  void Set(const char* name, const Mat4& m);
  void SetArray(const char* name, const Vec4* values, int count);

 private:
  int Location(const char* name);

  unsigned int program_ = 0;
  std::vector<std::pair<std::string, int>> locations_;
};

}  // namespace engine
