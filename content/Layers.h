#pragma once
// The game's physics layers and which of them meet.
namespace content::layers {

inline constexpr int kRunner = 8;    // the player's capsule
inline constexpr int kBodyPart = 9;  // the triggers of a runner's body parts
inline constexpr int kRoad = 10;
inline constexpr int kGround = 11;
inline constexpr int kFinish = 12;
inline constexpr int kOut = 13;
inline constexpr int kCoin = 14;
inline constexpr int kObstacle = 15;
inline constexpr int kAddRope = 16;
inline constexpr int kRival = 17;        // a rival's capsule
inline constexpr int kRivalFinish = 18;  // where rivals stop, a little past the finish line
inline constexpr int kRivalGuide = 19;   // unseen walls that keep rivals on the road

// Names the layers and sets the matrix: a runner's capsule meets the road, the ground, the "Out"
// volumes and coins, never another runner (respawns stack rivals on one point); the player's
// meets the finish at the line, a rival's the finish volume a little past it (see FinishLine)
// and the unseen walls along the road, over its bridges and jumps, which only rivals meet; body
// parts meet only obstacles and pickups.
void Configure();

}  // namespace content::layers
