#pragma once
// What the reward screens share: their sprite looks, the coin counter that flying coins fly
// into, the flying coin itself and the burst that throws them.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/math/Math.h"

namespace engine {
class Text;
}
namespace game {
class SpreadCollectable;
}

namespace content {

namespace rewardsprites {
inline const char* const kCoin = "reward/coin";        // a gold coin with a "$"
inline const char* const kCard = "reward/card";        // a white card with a soft shadow
inline const char* const kRibbon = "reward/ribbon";    // the title's banner
inline const char* const kStar = "reward/star";
inline const char* const kGlow = "reward/glow";        // a soft halo behind a prize
inline const char* const kGreen = "reward/green";      // the main button
inline const char* const kGrey = "reward/grey";        // a quiet button
inline const char* const kBadge = "reward/badge";      // the multiplier's badge
inline const char* const kChestBody = "reward/chest_body";
inline const char* const kChestLid = "reward/chest_lid";
inline const char* const kGold = "reward/gold";        // bands and locks
inline const char* const kKeyRing = "reward/key_ring";
}  // namespace rewardsprites

// Registers the looks and sizes of the sprites above (again on every scene build: harmless).
void RegisterRewardSprites();

// A coin counter: a dark pill, a coin icon and the count. The icon is where flying coins land;
// it plays "CollectableScale", a short pop, as each arrives.
struct CoinCounter {
  engine::GameObject* icon = nullptr;
  engine::Text* text = nullptr;
};
// Its objects are named after `name`: "<name>", "<name> Icon", "<name> Text".
CoinCounter MakeCoinCounter(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 position);

// The flying coin of the bursts.
engine::Template FlyingCoinTemplate();

// A burst spawner at a point of the parent, flying to `target`.
game::SpreadCollectable* MakeCoinBurst(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                                       engine::Vec2 position, engine::GameObject* target, int coins,
                                       int spreadX, int spreadY);

// A float animation track's setter that writes an element's anchored position's y (layout reads
// anchored positions, not transform positions).
std::function<void(float)> AnchoredYSetter(engine::GameObject& element);

}  // namespace content
