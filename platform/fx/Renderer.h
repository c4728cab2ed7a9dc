#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/fx/Material.h"

namespace engine {

// What every drawn thing shares: its material, held the way game code expects.
//
// GetSharedMaterial() is the material as assigned, possibly shared with other renderers;
// changing it changes them all. GetMaterial() is this renderer's own material: the first call
// copies the shared one and makes the copy this renderer's material, so colouring it touches
// this renderer only; later calls return the same copy.
class Renderer : public Component {
 public:
  Renderer() = default;

  const std::shared_ptr<Material>& GetSharedMaterial() const { return material_; }
  // Assigns a material that may be shared; nullptr means the default material.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::shared_ptr<Material>& GetMaterial();
  // Assigns a material as this renderer's own: GetMaterial() returns it without copying.
  void SetMaterial(std::shared_ptr<Material> material);
  bool HasOwnMaterial() const { return ownsMaterial_; }

  // A soft dark blob on whatever lies below: for things that move over the road.
  bool CastsBlobShadow() const { return castsBlobShadow_; }
  void SetCastsBlobShadow(bool casts) { castsBlobShadow_ = casts; }

 private:
  std::shared_ptr<Material> material_ = Material::Default();
  bool ownsMaterial_ = false;
  bool castsBlobShadow_ = false;
};

}  // namespace engine
