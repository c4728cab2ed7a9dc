/*
 * Turns a vertex and a fragment body into a linked GL program and feeds its uniforms by name.
 * Build compiles both stages, links them and only then swaps the result into program_, so a failed
 * Build leaves the earlier program usable. The setters act on whichever program GL has in use, so
 * Use must come before them. They share a cache of uniform locations that holds for one link only.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// Returns 0 on failure. The log length GL reports counts the terminator and can be 0, so the
// buffer keeps at least one character and c_str() cuts the text at the terminator.
GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

// GLSL wants #version ahead of the code, and ES fragment shaders have no default float precision,
// so both lines go before the body.
std::string ShaderProgram::Source(GlProfile profile, const char* body) {
  if (profile == GlProfile::ES) return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") + body;
  return std::string("#version 330 core\n") + body;
}

bool ShaderProgram::Build(GlProfile profile, const char* vertexBody, const char* fragmentBody, std::string* error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, Source(profile, vertexBody), error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, Source(profile, fragmentBody), error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A shader deleted while attached is only flagged; GL frees it when the program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    if (error) *error = std::string("link: ") + log.c_str();
    glDeleteProgram(program);
    return false;
  }
  if (program_) glDeleteProgram(program_);
  program_ = program;
  // Locations belong to the old link and may differ in the new one.
  locations_.clear();
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* name) {
  for (const auto& [n, loc] : locations_)
    if (n == name) return loc;
  const int loc = glGetUniformLocation(program_, name);
  // A name that is not found is stored too, as -1, which the glUniform calls ignore.
  locations_.emplace_back(name, loc);
  return loc;
}

void ShaderProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void ShaderProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void ShaderProgram::Set(const char* name, Vec2 v) { glUniform2f(Location(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, Vec3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* name, Vec4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
void ShaderProgram::Set(const char* name, const glm::mat3& m) {
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::Set(const char* name, const Mat4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void ShaderProgram::SetArray(const char* name, const Vec4* values, int count) {
  // The guard also keeps values[0] from being read when the array is empty.
  if (count > 0) glUniform4fv(Location(name), count, glm::value_ptr(values[0]));
}

}  // namespace engine
