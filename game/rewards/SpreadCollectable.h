#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace game {

// A burst of screen coins: Spawn() makes copies of a flying-coin template under this object;
// each copy (a UICoin) drifts outward, then flies into the target counter. Decoration only: a
// burst changes no count.
class SpreadCollectable : public engine::Component {
 public:
  engine::Template spawnObject;                  // the flying coin; it carries a UICoin
  engine::Ref<engine::GameObject> targetObject;  // where the coins fly; its animator has "CollectableScale"
  int spreadRangeX = 0;                          // half-width of the drift, in this object's local units
  int spreadRangeY = 0;                          // half-height of the drift
  int speed = 8;                                 // rate of the slide into the target; drawn when created
  int spreadSpeed = 2;                           // rate of the outward drift; drawn when created
  float startSize = 1.0f;                        // uniform scale of a coin when it is born
  int spawnCount = 0;                            // one less than the number of coins a Spawn() makes

  // Draws speed in [8, 10) and spreadSpeed in [2, 4), whatever the settings held.
  void Created() override;
  // Makes spawnCount + 1 coins at this object's position, under it (none for a negative count).
  void Spawn();
};

}  // namespace game
