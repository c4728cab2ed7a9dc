#pragma once
#include "platform/core/Component.h"

namespace engine {

class Rope;

// Changes a rope's length by adding or removing rope at one place along it. It works on the
// rope on its own object, else on the nearest one up the tree.
class RopeCursor : public Component {
 public:
  // Where rope is added or removed: 0 at the first particle, 1 at the last.
  float cursorMu = 0.0f;

  Rope* GetRope() const;
  // The rope's rest length becomes `length` (at least Rope::kMinLength).
  void SetLength(float length);
  // The rope's rest length grows by `delta` (shrinks when negative).
  void AddLength(float delta);

 private:
  bool warned_ = false;
};

}  // namespace engine
