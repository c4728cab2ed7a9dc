#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneExtension.h"

namespace engine {

class Camera;
class CameraBrain;
class Scene;
class VirtualCamera;

// The cameras, virtual cameras and brains of one scene, in the order they were created, so the
// camera phase never searches the whole scene.
class CameraRegistry : public SceneExtension {
 public:
  explicit CameraRegistry(Scene& /*scene*/) {}

  void Add(Camera* camera);
  void Add(VirtualCamera* camera);
  void Add(CameraBrain* brain);
  void Remove(const Camera* camera);
  void Remove(const VirtualCamera* camera);
  void Remove(const CameraBrain* brain);

  Camera* FirstCamera() const;
  // The highest priority among the enabled, active virtual cameras; of equal priorities the one
  // enabled last, so switching shots is enabling a camera.
  VirtualCamera* LiveVirtualCamera() const;
  // Each enabling of a virtual camera takes the next number.
  uint64_t NextActivation() { return ++activations_; }

  // The camera phase: every virtual camera follows its targets, then every brain takes the live
  // one's pose.
  void Update(float delta);

 private:
  std::vector<Ref<Camera>> cameras_;
  std::vector<Ref<VirtualCamera>> virtualCameras_;
  std::vector<Ref<CameraBrain>> brains_;
  uint64_t activations_ = 0;
};

}  // namespace engine
