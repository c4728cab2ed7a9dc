/*
 * Maps vectors, quaternions and poses to Bullet's types and back, without any scale.
 */
#pragma once
// Internal: conversions between the engine's GLM types and Bullet's.
#include <btBulletCollisionCommon.h>

#include "platform/math/Math.h"
#include "platform/physics/Pose.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vec3 v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quat q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// GLM's constructor takes w first, while Bullet's takes it last.
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
// Normalized because reading a quaternion out of a rotation matrix can leave it slightly off unit
// length.
inline Pose ToPose(const btTransform& t) { return Pose{ToVec3(t.getOrigin()), glm::normalize(ToQuat(t.getRotation()))}; }

}  // namespace engine::physics_detail
