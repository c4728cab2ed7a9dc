#pragma once
namespace engine {
class GameObject;
}

namespace content {

// The price of a fresh set of three keys in the chest room, in coins of the stored total.
inline constexpr int kFreshKeysPrice = 150;

// The chest room under a canvas, hidden: nine chests (one hides the best prize), the three key
// icons with the count of keys held beyond them, the room's coin counter, and the two offers
// shown when the keys run out.
engine::GameObject* BuildChestRoom(engine::GameObject& canvas);

}  // namespace content
