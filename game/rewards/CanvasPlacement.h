#pragma once
#include "platform/core/GameObject.h"
#include "platform/math/Math.h"

namespace game {

// Where flying things sit, on a canvas or in the world. On a canvas an element is placed by its
// RectTransform, so its "local position" is its offset from the parent's pivot (the anchors are
// pinned to that pivot when it is attached); elsewhere it is the transform's local position.
// z is kept on the transform for canvas elements and is otherwise unused there.
engine::Vec3 LocalPosition(const engine::GameObject& object);
void SetLocalPosition(engine::GameObject& object, engine::Vec3 position);

// Moves `object` under `parent` keeping where it is on the screen (or in the world), and pins a
// canvas element's anchors to the new parent's pivot, so that local position 0 is that pivot.
void AttachKeepingPosition(engine::GameObject& object, engine::GameObject& parent);

// Puts `object` where `reference` is: its pivot on the reference's pivot on a canvas, its
// position on the reference's position elsewhere. The object keeps its parent.
void MoveOnto(engine::GameObject& object, const engine::GameObject& reference);

}  // namespace game
