#pragma once

namespace engine {

// The physics figures of a diagnostics snapshot (platform/core/Diagnostics.h): worlds, rigid
// bodies, and Bullet collision objects (bodies, triggers and static colliders) not yet freed,
// counted process-wide where they are made and freed. The core knows no physics, so physics
// adds them as a source; every world does so when it is made. A snapshot taken before the first
// world has none of these figures.
class PhysicsDiagnostics {
 public:
  // Adds the source; later calls change nothing.
  static void Register();
};

}  // namespace engine
