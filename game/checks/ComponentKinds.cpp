#include "game/checks/ComponentKinds.h"

#include <typeinfo>
#include <unordered_map>

#include "game/body/BodyPart.h"
#include "game/body/ColorChanger.h"
#include "game/body/Health.h"
#include "game/course/Level.h"
#include "game/course/Obstacle.h"
#include "game/course/ObstacleMotion.h"
#include "game/course/Road.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/movement/GroundMover.h"
#include "game/movement/WalkerController.h"
#include "game/rewards/ChestPanel.h"
#include "game/rewards/ChestUI.h"
#include "game/rewards/Coin.h"
#include "game/rewards/Prize.h"
#include "game/rewards/SpreadCollectable.h"
#include "game/screens/NameTag.h"
#include "game/skins/SkinManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"

namespace game::contentcheck {

namespace {

template <class T>
uint32_t Bit(const engine::Component& c, ComponentKind kind) {
  return dynamic_cast<const T*>(&c) ? kind : 0u;
}

// Whether a component is of a type depends on its dynamic type alone, so each type is cast
// through once.
uint32_t KindsOfType(const engine::Component& c) {
  return Bit<BodyPart>(c, kBodyPartKind) | Bit<Health>(c, kHealthKind) | Bit<ColorChanger>(c, kColorChangerKind) |
         Bit<Obstacle>(c, kObstacleKind) | Bit<Road>(c, kRoadKind) | Bit<engine::Collider>(c, kColliderKind) |
         Bit<Level>(c, kLevelKind) | Bit<LevelManager>(c, kLevelManagerKind) | Bit<ChestPanel>(c, kChestPanelKind) |
         Bit<ChestUI>(c, kChestUIKind) | Bit<Prize>(c, kPrizeKind) | Bit<SpreadCollectable>(c, kSpreadCollectableKind) |
         Bit<NameTag>(c, kNameTagKind) | Bit<GameManager>(c, kGameManagerKind) | Bit<SkinManager>(c, kSkinManagerKind) |
         Bit<Coin>(c, kCoinKind) | Bit<WalkerController>(c, kWalkerControllerKind) |
         Bit<GroundMover>(c, kGroundMoverKind) | Bit<ObstacleMotion>(c, kObstacleMotionKind) |
         Bit<engine::MeshCollider>(c, kMeshColliderKind);
}

}  // namespace

uint32_t KindsOf(const engine::GameObject& object) {
  // Keyed by the type's own record: should one type ever have two, each gets its own entry, with
  // the same kinds. The game runs its content on one thread.
  static std::unordered_map<const std::type_info*, uint32_t> kinds;
  uint32_t out = 0;
  for (const auto& c : object.Components()) {
    const std::type_info* type = &typeid(*c);
    auto it = kinds.find(type);
    if (it == kinds.end()) it = kinds.emplace(type, KindsOfType(*c)).first;
    out |= it->second;
  }
  return out;
}

const Road* RoadInParent(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->Parent())
    if (KindsOf(*o) & kRoadKind)
      if (const Road* road = o->GetComponent<Road>()) return road;
  return nullptr;
}

}  // namespace game::contentcheck
