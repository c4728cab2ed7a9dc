#pragma once
#include "platform/math/Math.h"

namespace engine {

class Transform;

// Where to draw an object this frame. Physics steps at a fixed rate, so a body's transform
// moves in steps; a provider blends each body between its last two step poses for drawing
// only. Game state never sees these matrices.
class VisualPoseProvider {
 public:
  virtual ~VisualPoseProvider() = default;
  // The world matrix to draw `transform` with; transform.LocalToWorld() when nothing moves it.
  virtual Mat4 DrawMatrix(const Transform& transform) const = 0;
};

}  // namespace engine
