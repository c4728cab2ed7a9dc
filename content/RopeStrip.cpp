/*
 * Refills the renderer's strip from the rope's current points, at twice the rope's thickness, and
 * does nothing unless the object has both components.
 */
#include "content/RopeStrip.h"

#include <vector>

#include "platform/fx/MeshRenderer.h"
#include "platform/rope/Rope.h"

namespace content {

void RopeStrip::AfterFrame() {
  auto* rope = GetComponent<engine::Rope>();
  auto* renderer = GetComponent<engine::MeshRenderer>();
  if (!rope || !renderer) return;
  const auto points = rope->Points();
  renderer->SetStrip(std::vector<engine::Vec3>(points.begin(), points.end()), rope->thickness * 2.0f);
}

}  // namespace content
