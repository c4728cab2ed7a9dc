#pragma once
#include <vector>

#include "platform/fx/Renderer.h"

namespace engine {

// One camera-facing square of a particle effect.
struct Billboard {
  Vec3 position{0.0f};  // world space
  float size = 0.1f;    // edge length in world units
  Vec4 color{1.0f};     // multiplies the material colour
};

// Draws the live particles of an effect as billboards in its material's colour. The particle
// system fills the list each frame; the renderer only reads it.
class ParticleRenderer : public Renderer {
 public:
  std::vector<Billboard>& Particles() { return particles_; }
  const std::vector<Billboard>& Particles() const { return particles_; }
  void Clear() { particles_.clear(); }

 private:
  std::vector<Billboard> particles_;
};

}  // namespace engine
