#pragma once

namespace engine {

// The space sampled points are given in: the path object's local space (for a mesh drawn at
// that object's transform) or the world.
enum class PathSpace { Local, World };

}  // namespace engine
