#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "game/flow/Panels.h"

namespace game {

// Shows and hides the five panels, always after a delay of game time, never inside the call.
class PanelManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> homePanel;
  engine::Ref<engine::GameObject> hudPanel;
  engine::Ref<engine::GameObject> levelCompletePanel;
  engine::Ref<engine::GameObject> gameOverPanel;
  engine::Ref<engine::GameObject> chestPanel;

  void ChangeState(Panels panel, bool state, float delay);
  // The switch itself; owned by this manager whoever asks for it.
  engine::Sequence ChangeStateSequence(engine::Ref<engine::GameObject> panel, bool state, float delay);
  // The panel's object; none for a value outside the enumeration.
  engine::GameObject* FindPanel(Panels panel) const;
};

}  // namespace game
