#pragma once

namespace engine {

// The built-in shapes a renderer can draw without a mesh of its own. Sizes follow the usual
// engine defaults: a 1-unit box, a sphere of diameter 1, a capsule and a cylinder 2 high and 1
// across (along +Y), a 10 x 10 plane facing +Y.
enum class PrimitiveType { None, Box, Sphere, Capsule, Cylinder, Plane };

const char* PrimitiveName(PrimitiveType type);

}  // namespace engine
