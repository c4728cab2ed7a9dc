/*
 * Switches a renderer between a shared material and its own, with ownsMaterial_ telling
 * GetMaterial whether it must copy first.
 */
#include "platform/fx/Renderer.h"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = material ? std::move(material) : Material::Default();
  ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
  if (!ownsMaterial_) {
    auto copy = std::make_shared<Material>(*material_);
    copy->SetName(material_->Name() + " (Instance)");
    material_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  // The default is copied here, so changing this renderer's own material leaves the shared default
  // alone.
  material_ = material ? std::move(material) : std::make_shared<Material>(*Material::Default());
  ownsMaterial_ = true;
}

}  // namespace engine
