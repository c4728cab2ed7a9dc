/*
 * Brings a path's world point and rotation into the root's space, the rotation by the inverse of
 * the root's.
 */
#include "content/SegmentPose.h"

namespace content {

LocalPose PoseAt(const engine::BezierPath& path, const engine::GameObject& root, float distance, float side, float height) {
  const engine::Transform& t = root.GetTransform();
  const engine::Vec3 world = path.GetPointAtDistance(distance, engine::EndOfPathInstruction::Stop);
  const engine::Quat rotation =
      glm::inverse(t.Rotation()) * path.GetRotationAtDistance(distance, engine::EndOfPathInstruction::Stop);
  const engine::Vec3 local = t.InverseTransformPoint(world);
  // Added after the conversion, so side and height turn with the path.
  return {local + rotation * engine::Vec3(side, height, 0.0f), rotation};
}

}  // namespace content
