#pragma once
// Internal: process-wide counts behind Physics::LiveWorldCount and LiveBulletObjectCount.
#include <cstddef>

namespace engine::physics_detail::counters {

inline size_t worlds = 0;
inline size_t bulletObjects = 0;

}  // namespace engine::physics_detail::counters
