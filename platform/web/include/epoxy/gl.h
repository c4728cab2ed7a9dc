#pragma once
// In the browser GL is WebGL 2, reached through the toolchain's OpenGL ES 3.0 headers: the
// renderer's calls are all ES 3.0 ones, so it needs no loader there.
#include <GLES3/gl3.h>
