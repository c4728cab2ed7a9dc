/*
 * Computes the matrix to draw an object with, taking the pose of the rigid body at or above it
 * from between physics steps.
 */
#include "platform/physics/InterpolatedPoses.h"

#include <glm/gtc/matrix_transform.hpp>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/fx/VisualPoses.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Mat4 InterpolatedPoses::DrawMatrix(const Transform& transform) const {
  const Rigidbody* body = transform.Owner().GetComponentInParent<Rigidbody>();
  // Without an enabled, non-kinematic body there is nothing to interpolate, so the real transform
  // is drawn.
  if (!body || body->IsKinematic() || !body->IsActiveAndEnabled()) return transform.LocalToWorld();
  const Transform& bodyTransform = body->GetTransform();
  const Pose pose = body->InterpolatedPose(Physics::InterpolationAlpha());
  const Mat4 drawn = glm::translate(Mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation) *
                     glm::scale(Mat4(1.0f), bodyTransform.LossyScale());
  if (&bodyTransform == &transform) return drawn;
  // A child keeps its place on the body: the body's drawn pose times the child's pose relative to it.
  const Mat4 world = glm::translate(Mat4(1.0f), bodyTransform.Position()) * glm::mat4_cast(bodyTransform.Rotation()) *
                     glm::scale(Mat4(1.0f), bodyTransform.LossyScale());
  // The inverse takes out the body's real pose and leaves the child's offset. With no rotation and
  // unit scale, a body at x = 10 drawn at 9.8 puts a child at 11 at 9.8 + (11 - 10) = 10.8.
  return drawn * glm::inverse(world) * transform.LocalToWorld();
}

void InterpolatedPoses::Install() {
  Engine::Get().Service<VisualPoses>().SetProvider(std::make_shared<InterpolatedPoses>());
}

}  // namespace engine
