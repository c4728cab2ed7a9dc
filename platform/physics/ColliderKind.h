/*
 * The shape types a collider can have, fixed at its construction.
 */
#pragma once

namespace engine {

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

}  // namespace engine
