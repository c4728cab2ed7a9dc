#pragma once

namespace engine {

// A local axis of an object, as a capsule's direction names it.
enum class Axis { X = 0, Y = 1, Z = 2 };

}  // namespace engine
