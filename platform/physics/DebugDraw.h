#pragma once
#include <memory>

#include "platform/physics/DebugLineSink.h"

namespace engine {

// The debug-draw seam (an engine service): lines with a colour and a duration. It does nothing
// until a renderer installs a sink, so game code may draw its sensor rays unconditionally.
class DebugDraw {
 public:
  void SetSink(std::shared_ptr<DebugLineSink> sink) { sink_ = std::move(sink); }
  bool HasSink() const { return sink_ != nullptr; }

  void Line(Vec3 from, Vec3 to, Vec4 color, float duration = 0.0f) const;
  // From origin to origin + direction.
  void Ray(Vec3 origin, Vec3 direction, Vec4 color, float duration = 0.0f) const;

  // Through the running engine's service; nothing when no engine exists.
  static void DrawLine(Vec3 from, Vec3 to, Vec4 color, float duration = 0.0f);
  static void DrawRay(Vec3 origin, Vec3 direction, Vec4 color, float duration = 0.0f);

 private:
  std::shared_ptr<DebugLineSink> sink_;
};

}  // namespace engine
