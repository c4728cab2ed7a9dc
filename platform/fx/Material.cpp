/*
 * Builds the default material on first use; recolouring it affects every holder.
 */
#include "platform/fx/Material.h"

namespace engine {

const std::shared_ptr<Material>& Material::Default() {
  static const std::shared_ptr<Material> material = Create(Vec4(0.8f, 0.8f, 0.8f, 1.0f), "Default");
  return material;
}

}  // namespace engine
