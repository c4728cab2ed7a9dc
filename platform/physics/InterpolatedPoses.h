#pragma once
// Draws rigid bodies, and everything under them, between their last two step poses: physics
// steps at 50 Hz and a frame comes at 60 Hz, so drawing the step poses alone would judder.
// Drawing only; game state never sees these matrices.
#include "platform/fx/VisualPoseProvider.h"

namespace engine {

class InterpolatedPoses final : public VisualPoseProvider {
 public:
  Mat4 DrawMatrix(const Transform& transform) const override;
  // Installs this provider with the engine's VisualPoses service.
  static void Install();
};

}  // namespace engine
