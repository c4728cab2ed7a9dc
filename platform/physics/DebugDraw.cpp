/*
 * Forwards debug lines to the installed sink, or drops them when there is none. The static calls
 * first look up the engine's service, then take the same path as the members.
 */
#include "platform/physics/DebugDraw.h"

#include "platform/core/Engine.h"

namespace engine {

void DebugDraw::Line(Vec3 from, Vec3 to, Vec4 color, float duration) const {
  if (sink_) sink_->Line(from, to, color, duration);
}

// The length of direction is the length drawn; it is not normalized.
void DebugDraw::Ray(Vec3 origin, Vec3 direction, Vec4 color, float duration) const {
  Line(origin, origin + direction, color, duration);
}

void DebugDraw::DrawLine(Vec3 from, Vec3 to, Vec4 color, float duration) {
  if (Engine::Exists()) Engine::Get().Service<DebugDraw>().Line(from, to, color, duration);
}

void DebugDraw::DrawRay(Vec3 origin, Vec3 direction, Vec4 color, float duration) {
  if (Engine::Exists()) Engine::Get().Service<DebugDraw>().Ray(origin, direction, color, duration);
}

}  // namespace engine
