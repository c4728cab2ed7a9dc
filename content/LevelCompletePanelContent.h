#pragma once
namespace engine {
class GameObject;
}

namespace content {

// The level-complete screen under a canvas, hidden: the title banner, the level's coins with the
// placement's multiplier, the total counter the coins fly into, and the "CLAIM" button bound to
// LevelCompletePanel::Earn.
engine::GameObject* BuildLevelCompletePanel(engine::GameObject& canvas);

}  // namespace content
