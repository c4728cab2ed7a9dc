#pragma once

namespace engine {

// Which OpenGL the context speaks: desktop 3.3 core, or ES 3.0 as on a phone (through EGL).
// The shaders are the same body with a different #version line.
enum class GlProfile { Core, ES };

const char* GlProfileName(GlProfile profile);

}  // namespace engine
