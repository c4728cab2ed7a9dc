#pragma once
#include <memory>

#include "platform/fx/VisualPoseProvider.h"

namespace engine {

class Transform;

// The engine service the renderer asks for draw matrices. Empty until the physics module sets
// a provider, in which case drawing uses the transforms as they are.
class VisualPoses {
 public:
  void SetProvider(std::shared_ptr<VisualPoseProvider> provider) { provider_ = std::move(provider); }
  const VisualPoseProvider* Provider() const { return provider_.get(); }
  Mat4 DrawMatrix(const Transform& transform) const;

 private:
  std::shared_ptr<VisualPoseProvider> provider_;
};

}  // namespace engine
