/*
 * Stores the end of a ramp's road in a marker's pose and x scale, and measures distances from the
 * line those describe.
 */
#include "content/RampTakeOff.h"

#include "content/SegmentPose.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace content {

void PlaceRampTakeOff(engine::GameObject& root, const engine::BezierPath& path, float distance, float width) {
  const LocalPose pose = PoseAt(path, root, distance);
  engine::GameObject* marker = root.GetScene().CreateObject(kTakeOffName, &root);
  marker->GetTransform().SetLocalPositionAndRotation(pose.position, pose.rotation);
  marker->GetTransform().SetLocalScale(engine::Vec3(width, 1.0f, 1.0f));
}

float DistanceFromTakeOff(const engine::GameObject& marker, engine::Vec3 point) {
  const engine::Transform& t = marker.GetTransform();
  const float half = t.LocalScale().x * 0.5f;
  const engine::Vec3 across = t.Right();
  // Finds the nearest place on the line, not beyond its ends: with a width of 5, a point 4 to the
  // right is measured from 2.5.
  const float along = glm::clamp(glm::dot(point - t.Position(), across), -half, half);
  return glm::distance(point, t.Position() + across * along);
}

}  // namespace content
