#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The project's physics settings (an engine service, so they outlive scene loads): 32 layers,
// their names, and which layers collide with which. Every pair collides until told otherwise.
class PhysicsSettings {
 public:
  static constexpr int kLayerCount = 32;

  PhysicsSettings();

  // "" for an unnamed layer or a number out of range.
  const std::string& LayerName(int layer) const;
  // Content names its layers here; an out-of-range number is logged and ignored.
  void SetLayerName(int layer, std::string name);
  // -1 when no layer has the name.
  int LayerNameToIndex(std::string_view name) const;

  // Symmetric. Every world takes its colliders out and puts them back before its next step or
  // cast, so their overlaps count as new.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  // Bit i set: `layer` collides with layer i. 0 for a layer out of range.
  uint32_t CollisionMask(int layer) const;

  // Changes with every change of the matrix.
  uint64_t Revision() const { return revision_; }

  static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

 private:
  std::array<std::string, kLayerCount> names_;
  std::array<uint32_t, kLayerCount> rows_;
  uint64_t revision_ = 0;
};

}  // namespace engine
