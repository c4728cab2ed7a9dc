#pragma once
// The game's physics layers and which of them meet.
namespace content::layers {

inline constexpr int kRunner = 8;    // a runner's capsule
inline constexpr int kBodyPart = 9;  // the triggers of a runner's body parts
inline constexpr int kRoad = 10;
inline constexpr int kGround = 11;
inline constexpr int kFinish = 12;
inline constexpr int kOut = 13;
inline constexpr int kCoin = 14;
inline constexpr int kObstacle = 15;
inline constexpr int kAddRope = 16;

// Names the layers and sets the matrix: the runner's capsule meets the road, the ground, the
// finish, the "Out" volumes and coins, never another runner (respawns stack rivals on one
// point); body parts meet only obstacles and pickups.
void Configure();

}  // namespace content::layers
