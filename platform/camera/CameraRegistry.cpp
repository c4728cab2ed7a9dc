/*
 * Holds one scene's cameras, virtual cameras and brains in the order they were added, picks the
 * first usable camera and the live shot, and runs the camera phase over them. Update poses the
 * virtual cameras before it calls the brains, so a brain finds poses made in the same frame.
 * Entries may be empty or switched off, so each reader tests them before use.
 */
#include "platform/camera/CameraRegistry.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace engine {
namespace {

template <class T>
void RemoveFrom(std::vector<Ref<T>>& list, const T* item) {
  // Empty refs are dropped along with the item, so each removal also tidies entries whose object
  // is gone.
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}

}  // namespace

void CameraRegistry::Add(Camera* camera) { cameras_.push_back(Ref<Camera>(camera)); }
void CameraRegistry::Add(VirtualCamera* camera) { virtualCameras_.push_back(Ref<VirtualCamera>(camera)); }
void CameraRegistry::Add(CameraBrain* brain) { brains_.push_back(Ref<CameraBrain>(brain)); }

void CameraRegistry::Remove(const Camera* camera) { RemoveFrom(cameras_, camera); }
void CameraRegistry::Remove(const VirtualCamera* camera) { RemoveFrom(virtualCameras_, camera); }
void CameraRegistry::Remove(const CameraBrain* brain) { RemoveFrom(brains_, brain); }

Camera* CameraRegistry::FirstCamera() const {
  for (const Ref<Camera>& r : cameras_)
    if (Camera* c = r.Get(); c && c->IsActiveAndEnabled()) return c;
  return nullptr;
}

VirtualCamera* CameraRegistry::LiveVirtualCamera() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& r : virtualCameras_) {
    VirtualCamera* v = r.Get();
    if (!v || !v->IsActiveAndEnabled()) continue;
    // With priorities 10, 10 and 5 and activations 3, 7 and 9 the second wins: priority decides
    // first, then the later enabling.
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->ActivationNumber() > best->ActivationNumber()))
      best = v;
  }
  return best;
}

void CameraRegistry::Update(float delta) {
  // Snapshots: a camera switched off by another's update is skipped, one added waits a frame.
  const std::vector<Ref<VirtualCamera>> virtualCameras = virtualCameras_;
  for (const Ref<VirtualCamera>& r : virtualCameras)
    if (VirtualCamera* v = r.Get(); v && v->IsActiveAndEnabled()) v->UpdatePose(delta);
  const std::vector<Ref<CameraBrain>> brains = brains_;
  for (const Ref<CameraBrain>& r : brains)
    if (CameraBrain* b = r.Get(); b && b->IsActiveAndEnabled()) b->UpdateCamera();
}

}  // namespace engine
