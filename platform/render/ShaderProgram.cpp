/*
 * Compiles and links a vertex and a fragment body into one GL program, then sets its uniforms by
 * name. Build swaps the new program in only once it has linked, so a failed rebuild leaves the
 * previous program and its cached locations working. The setters write to whichever program is
 * current in GL, so Use has to come before them. A GL context must be current for every call that
 * reaches GL, the destructor included.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

GLuint Compile(GLenum stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  return shader;
}

// Asked only once both stages are compiled and the program linked: a driver that compiles on
// threads of its own (a browser's, a phone's) then works on all three at once, where asking
// after each step would wait for each in turn.
bool Compiled(GLuint shader, GLenum stage, std::string* error) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return true;
  // GL counts the terminating NUL in this length and reports zero when there is no log, so the
  // buffer gets at least one character. Reading it back through c_str() drops the NUL from the
  // message.
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.c_str();
  return false;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

// The #version line has to precede all other code, so a build's #define lines belong at the front
// of the body, never before this prefix.
std::string ShaderProgram::Source(GlProfile profile, const char* body) {
  if (profile == GlProfile::ES) return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n") + body;
  return std::string("#version 330 core\n") + body;
}

bool ShaderProgram::Build(GlProfile profile, const char* vertexBody, const char* fragmentBody, std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, Source(profile, vertexBody));
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, Source(profile, fragmentBody));
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The compilers' logs say more than the linker's, so they are asked first.
  const bool compiled = Compiled(vs, GL_VERTEX_SHADER, error) && Compiled(fs, GL_FRAGMENT_SHADER, error);
  // A shader attached to a program is only marked for deletion and goes when the program does, so
  // one pair of calls serves success and failure alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!compiled) {
    glDeleteProgram(program);
    return false;
  }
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
  // Another program may number its uniforms differently, so locations cached from the old one
  // could write to the wrong uniform.
  locations_.clear();
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* name) {
  // A name the program lacks is cached too, as -1, which glUniform* silently ignores.
  for (const auto& [n, loc] : locations_)
    if (n == name) return loc;
  const int loc = glGetUniformLocation(program_, name);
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
// `count` is in vec4s, not floats. With zero, `values` is not touched and the uniform keeps its
// old contents, so the shader needs its own count to know how many are current.
void ShaderProgram::SetArray(const char* name, const Vec4* values, int count) {
  if (count > 0) glUniform4fv(Location(name), count, glm::value_ptr(values[0]));
}

}  // namespace engine
