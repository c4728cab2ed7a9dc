// A program whose stage fails to compile, or which fails to link, says which and why; the
// checks come after the link, and must still name the stage that failed.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/ShaderProgram.h"
#include "tests/platform/render/RenderFixture.h"

namespace {

using engine::GlProfile;

constexpr const char* kVertex = "in vec3 position;\nvoid main() { gl_Position = vec4(position, 1.0); }\n";
constexpr const char* kFragment = "out vec4 colour;\nvoid main() { colour = vec4(1.0); }\n";
constexpr const char* kBroken = "void main() { this is not GLSL; }\n";
// Compiles on its own, but a program cannot be linked from it: it has no main.
constexpr const char* kNoMain = "out vec4 colour;\nvoid Shade() { colour = vec4(1.0); }\n";

}  // namespace

TEST(ShaderProgram, EachFailureNamesItsStageAndAGoodProgramBuilds) {
  for (GlProfile profile : {GlProfile::Core, GlProfile::ES}) {
    SCOPED_TRACE(rendertest::ProfileName(profile));
    rendertest::GlFixture gl(profile, 64, 64);
    ASSERT_TRUE(gl.Ok()) << gl.error;
    struct Case {
      const char* what;
      const char* vertex;
      const char* fragment;
      const char* says;  // nullptr: it builds
    };
    const Case cases[] = {
        {"good", kVertex, kFragment, nullptr},
        {"broken vertex stage", kBroken, kFragment, "vertex shader: "},
        {"broken fragment stage", kVertex, kBroken, "fragment shader: "},
        {"both broken", kBroken, kBroken, "vertex shader: "},
        {"a stage without main", kVertex, kNoMain, "link: "},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      engine::ShaderProgram program;
      std::string error;
      const bool built = program.Build(profile, c.vertex, c.fragment, &error);
      EXPECT_EQ(built, c.says == nullptr) << error;
      if (c.says) {
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
        EXPECT_GT(error.size(), std::string(c.says).size()) << "the compiler's own words follow";
        EXPECT_EQ(program.Id(), 0u);
      } else {
        EXPECT_NE(program.Id(), 0u);
      }
    }
  }
}
