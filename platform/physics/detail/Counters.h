#pragma once
// Internal: process-wide counts behind Physics::LiveWorldCount, LiveBulletObjectCount and the
// physics figures of a diagnostics snapshot.
#include <cstddef>

namespace engine::physics_detail::counters {

inline size_t worlds = 0;
inline size_t bulletObjects = 0;
inline size_t rigidBodies = 0;

}  // namespace engine::physics_detail::counters
