/*
 * Changes the length of the nearest rope, looked up anew on each call. Both ways of changing it
 * end in SetLength, which warns only once per cursor when no rope is found.
 */
#include "platform/rope/RopeCursor.h"

#include "platform/core/Log.h"
#include "platform/rope/Rope.h"

namespace engine {

Rope* RopeCursor::GetRope() const { return GetComponentInParent<Rope>(); }

void RopeCursor::SetLength(float length) {
  Rope* rope = GetRope();
  if (!rope) {
    if (!warned_) LogWarning("Rope cursor on '{}' has no rope on its object or above it", GetGameObject().Name());
    warned_ = true;
    return;
  }
  rope->SetRestLength(length, cursorMu);
}

void RopeCursor::AddLength(float delta) {
  if (Rope* rope = GetRope()) SetLength(rope->RestLength() + delta);
  else SetLength(0.0f);  // only to report the missing rope
}

}  // namespace engine
