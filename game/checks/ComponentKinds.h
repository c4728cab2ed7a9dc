#pragma once
// Which of the component types the content rules look at an object holds, told from each
// component's dynamic type. A rule asks for its components only where the object holds some: a
// level load checks thousands of objects, most of them holding none of what the rules read, and
// asking each object for each type one cast at a time was most of what checking cost.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace game {
class Road;
}

namespace game::contentcheck {

enum ComponentKind : uint32_t {
  kBodyPartKind = 1u << 0,
  kHealthKind = 1u << 1,
  kColorChangerKind = 1u << 2,
  kObstacleKind = 1u << 3,
  kRoadKind = 1u << 4,
  kColliderKind = 1u << 5,
  kLevelKind = 1u << 6,
  kLevelManagerKind = 1u << 7,
  kChestPanelKind = 1u << 8,
  kChestUIKind = 1u << 9,
  kPrizeKind = 1u << 10,
  kSpreadCollectableKind = 1u << 11,
  kNameTagKind = 1u << 12,
  kGameManagerKind = 1u << 13,
  kSkinManagerKind = 1u << 14,
  kCoinKind = 1u << 15,
  kWalkerControllerKind = 1u << 16,
  kGroundMoverKind = 1u << 17,
  kObstacleMotionKind = 1u << 18,
  kMeshColliderKind = 1u << 19,
};

// The kinds among the object's components, gone ones included: a filter in front of
// GetComponents, which still decides what counts. A kind's bit is set when a component of the
// object is of that type or derives from it.
uint32_t KindsOf(const engine::GameObject& object);

// GetComponentInParent<Road>() asking only the objects that hold one.
const Road* RoadInParent(const engine::GameObject& object);

}  // namespace game::contentcheck
