#pragma once
#include <memory>
#include <string>

#include "platform/math/Math.h"

namespace engine {

// What a surface looks like: a colour (linear 0..1, alpha for fading) and a name for the log.
// Renderers hold materials by shared pointer, so one material can colour many objects; a
// renderer's own copy is made by Renderer::GetMaterial().
class Material {
 public:
  explicit Material(Vec4 color = Vec4(1.0f), std::string name = "Material")
      : color_(color), name_(std::move(name)) {}

  static std::shared_ptr<Material> Create(Vec4 color, std::string name = "Material") {
    return std::make_shared<Material>(color, std::move(name));
  }
  // The material every new renderer starts with: a light grey shared by all of them.
  static const std::shared_ptr<Material>& Default();

  Vec4 Color() const { return color_; }
  void SetColor(Vec4 color) { color_ = color; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  Vec4 color_;
  std::string name_;
};

}  // namespace engine
