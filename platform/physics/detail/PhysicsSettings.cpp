/*
 * Holds the layer names and the collision matrix, one row of bits per layer. SetLayerCollision
 * writes both rows of a pair, which lets LayersCollide read just one. The revision rises when the
 * matrix really changes, not when a name does.
 */
#include "platform/physics/detail/PhysicsSettings.h"

#include "platform/core/Log.h"

namespace engine {

PhysicsSettings::PhysicsSettings() {
  rows_.fill(0xffffffffu);
  names_[0] = "Default";
  names_[2] = "Ignore Raycast";
}

const std::string& PhysicsSettings::LayerName(int layer) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kNone;
  return IsValidLayer(layer) ? names_[static_cast<size_t>(layer)] : kNone;
}

void PhysicsSettings::SetLayerName(int layer, std::string name) {
  if (!IsValidLayer(layer)) {
    LogWarning("physics: layer {} does not exist (0 to {}); its name '{}' is ignored", layer, kLayerCount - 1, name);
    return;
  }
  names_[static_cast<size_t>(layer)] = std::move(name);
}

int PhysicsSettings::LayerNameToIndex(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

void PhysicsSettings::SetLayerCollision(int a, int b, bool collide) {
  if (!IsValidLayer(a) || !IsValidLayer(b)) {
    LogWarning("physics: layer collision {} / {} ignored: layers are 0 to {}", a, b, kLayerCount - 1);
    return;
  }
  if (LayersCollide(a, b) == collide) return;
  // For layers 1 and 3, row 1 changes bit 3 and row 3 changes bit 1.
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  auto& rowA = rows_[static_cast<size_t>(a)];
  auto& rowB = rows_[static_cast<size_t>(b)];
  if (collide) {
    rowA |= bitB;
    rowB |= bitA;
  } else {
    rowA &= ~bitB;
    rowB &= ~bitA;
  }
  ++revision_;
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
  if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
  return (rows_[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t PhysicsSettings::CollisionMask(int layer) const {
  return IsValidLayer(layer) ? rows_[static_cast<size_t>(layer)] : 0u;
}

}  // namespace engine
