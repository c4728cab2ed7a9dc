#pragma once
#include <cstdint>
#include <span>

namespace engine {

class Collider;

// Which colliders a cast may hit: those on a layer of the mask. The excluded colliders count as
// being on the "Ignore Raycast" layer for this cast only (nothing about them changes), so a
// sensor can ignore its own runner without changing a layer, which would restart its overlaps.
struct CastFilter {
  CastFilter() = default;
  // Implicit, so a cast can take a plain layer mask.
  CastFilter(uint32_t mask, std::span<Collider* const> excluded = {}) : layerMask(mask), exclude(excluded) {}  // NOLINT

  uint32_t layerMask = ~(1u << 2);  // every layer but "Ignore Raycast"
  std::span<Collider* const> exclude;
};

}  // namespace engine
