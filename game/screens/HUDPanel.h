#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Notification.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
class VirtualCamera;
}  // namespace engine

namespace game {

class OvertakeCallout;

// The race screen: the start countdown into Play, the level, the coin total and the run's coins,
// the placement (with a call-out when it improves), the first-touch tip and the red flash with a
// camera shake.
class HUDPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> coinText;
  // The coins picked up in this run, "+N" beside the stored total: what a "+1" counts towards.
  engine::Ref<engine::Text> runCoinText;
  engine::Ref<engine::Text> currentLevelText;
  engine::Ref<engine::Text> nextLevelText;
  engine::Ref<engine::Text> goText;
  engine::Ref<engine::Text> placementText;
  engine::Ref<engine::GameObject> tip;
  bool hideTip = false;
  engine::Ref<engine::GameObject> redScreen;
  engine::Ref<engine::VirtualCamera> virtualCamera;
  engine::Ref<OvertakeCallout> overtakeCallout;

  void StartGame();
  void RedScreen();
  void UpdateCoinText();
  // Writes the placement and sets the coin multiplier it earns for the level.
  void ChangePlacement(int i);
  static std::string PlacementText(int i);
  // The placement last shown; 0 before the first ranking of the race.
  int Placement() const { return placement_; }
  // The race's last ranking, as the race screen of the current game showed it; 0 when there is
  // no race screen or it was never ranked.
  static int LastPlacement();

  void Enabled() override;
  void Disabled() override;
  void EachFrame() override;

  engine::Sequence StartGameSequence();
  engine::Sequence RedScreenSequence();

 private:
  void SetNoiseGain(float gain);

  engine::Notification<>::Key coinHandler_ = 0;
  int placement_ = 0;
};

}  // namespace game
