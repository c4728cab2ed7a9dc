#include "content/Course.h"

#include "content/Confetti.h"
#include "content/FinishMarker.h"
#include "content/Layers.h"
#include "content/LevelCatalog.h"
#include "content/Obstacles.h"
#include "content/Palette.h"
#include "content/RampTakeOff.h"
#include "content/RoadCoinContent.h"
#include "content/RivalGuides.h"
#include "content/RoadGeometry.h"
#include "content/SegmentPose.h"
#include "content/SegmentTemplateSets.h"
#include "content/StartingGrid.h"
#include "game/course/Level.h"
#include "game/course/Road.h"
#include "game/feedback/FinishCelebration.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"
#include "platform/physics/BoxCollider.h"

namespace content {

using engine::GameObject;
using engine::PathBuilder;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kWallColor{0.96f, 0.96f, 0.98f, 1.0f};
const Vec4 kWallStripe{0.93f, 0.22f, 0.25f, 1.0f};
const Vec4 kRunOutRoad{0.30f, 0.33f, 0.42f, 1.0f};
// The stretch of plain road before and after a bridge.
constexpr float kBridgeApproach = 8.0f;

GameObject* Box(GameObject& parent, const std::string& name, Vec3 at, Vec3 size, Vec4 color) {
  GameObject* o = parent.GetScene().CreateObject(name, &parent);
  o->GetTransform().SetLocalPosition(at);
  o->GetTransform().SetLocalScale(size);
  o->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box)->SetSharedMaterial(engine::Material::Create(color, name));
  return o;
}

void PlaceCoins(GameObject& root, const engine::BezierPath& path, const std::vector<CoinLine>& lines, int density) {
  const engine::Template coin = RoadCoinTemplate();
  int index = 0;
  for (const CoinLine& line : lines) {
    const int count = line.count * density;
    for (int i = 0; i < count; ++i) {
      const float f = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
      const LocalPose pose = PoseAt(path, root, line.from + (line.to - line.from) * f,
                                    line.sideFrom + (line.sideTo - line.sideFrom) * f, 1.0f);
      GameObject* c = root.GetScene().Instantiate(coin, &root);
      c->SetName("Coin " + std::to_string(index++));
      c->GetTransform().SetLocalPositionAndRotation(pose.position, pose.rotation);
    }
  }
}

// Low walls on both sides of the whole path and across its end: nothing runs off it.
void PlaceWalls(GameObject& root, const engine::BezierPath& path) {
  const float length = path.Length();
  const float height = 1.6f;
  for (float side : {-1.0f, 1.0f}) {
    const LocalPose mid = PoseAt(path, root, length * 0.5f, side * (kRoadWidth * 0.5f + 0.3f), height * 0.5f);
    GameObject* wall = root.GetScene().CreateObject(side < 0 ? "Wall Left" : "Wall Right", &root);
    wall->SetLayer(layers::kRoad);
    wall->GetTransform().SetLocalPositionAndRotation(mid.position, mid.rotation);
    wall->AddComponent<engine::BoxCollider>(Vec3(0.6f, height, length + 0.6f));
    Box(*wall, "Wall Look", Vec3(0.0f), Vec3(0.6f, height, length + 0.6f), kWallColor);
    for (int i = 0; i < static_cast<int>(length / 4.0f); ++i)
      Box(*wall, "Wall Stripe", Vec3(0, 0, -length * 0.5f + 2.0f + 4.0f * static_cast<float>(i)), Vec3(0.64f, height * 1.01f, 2.0f),
          kWallStripe);
  }
  const LocalPose end = PoseAt(path, root, length, 0.0f, height * 0.5f);
  GameObject* back = root.GetScene().CreateObject("Wall End", &root);
  back->SetLayer(layers::kRoad);
  back->GetTransform().SetLocalPositionAndRotation(end.position + end.rotation * Vec3(0, 0, 0.3f), end.rotation);
  back->AddComponent<engine::BoxCollider>(Vec3(kRoadWidth + 1.2f, height, 0.6f));
  Box(*back, "Wall Look", Vec3(0.0f), Vec3(kRoadWidth + 1.2f, height, 0.6f), kWallColor);
}

// What a segment builds from its kind alone, in its path's own space: the road's meshes, walked-on
// triangles and trigger boxes per solid stretch, and the rivals' edge rails along them. Made at a
// segment's first instantiation and shared by the later ones (the same path gives the same
// samples), which still make every object afresh; nothing in it changes once made.
struct SegmentPlan {
  SegmentKind spec;
  int coinDensity = 1;
  bool obstacles = true;
  struct Stretch {
    SolidRange range;
    RoadGeometry geometry;
    std::vector<WallBox> edgeRails;  // empty without rails
  };
  std::vector<Stretch> stretches;
  bool planned = false;

  void PlanFrom(const engine::BezierPath& path) {
    std::vector<SolidRange> ranges = spec.solid;
    if (ranges.empty()) ranges.push_back({0.0f, path.Length(), kRoadWidth, palette::kRoad, !spec.walls});
    for (const SolidRange& r : ranges) {
      Stretch st{r, BuildRoadGeometry(path, r.width, kRoadThickness, r.from, r.to), {}};
      if (r.edgeRails) st.edgeRails = RivalEdgeBoxes(path, r.width, r.from, r.to);
      stretches.push_back(std::move(st));
    }
    planned = true;
  }
};

// A segment: the root carries its Road, its path and, for each solid stretch, the road surface
// (drawn, walked on, tagged "Road" with its trigger boxes); then its placement points, coins
// and walls.
game::RoadTemplate Segment(SegmentKind kind, int coinDensity = 1, bool obstacles = true) {
  game::RoadTemplate t;
  t.myName = kind.name;
  auto plan = std::make_shared<SegmentPlan>();
  plan->spec = std::move(kind);
  plan->coinDensity = coinDensity;
  plan->obstacles = obstacles;
  t.segment = engine::Template{"Segment " + plan->spec.name, [plan](GameObject& root) {
    const SegmentKind& spec = plan->spec;
    auto* path = root.AddComponent<engine::BezierPath>(spec.curve);
    auto* road = root.AddComponent<game::Road>();
    road->myName = spec.name;
    road->roadPath = path;
    root.SetTag("Road");
    root.SetLayer(layers::kRoad);
    if (!plan->planned) plan->PlanFrom(*path);
    bool first = true;
    int index = 0;
    for (const SegmentPlan::Stretch& st : plan->stretches) {
      GameObject* surface = first ? &root : root.GetScene().CreateObject("Surface " + std::to_string(index), &root);
      AttachRoadGeometry(*surface, st.geometry, spec.walls ? kRunOutRoad : st.range.color, layers::kRoad);
      if (st.range.edgeRails) AttachRivalEdges(*surface, st.edgeRails);
      first = false;
      ++index;
    }
    if (spec.obstacle && plan->obstacles) {
      road->hasObstacle = true;
      road->obstacle = spec.obstacle;
      road->candy = PartPickup();
      for (const auto& [name, at] : {std::pair{"Obstacle Point A", spec.pointA}, std::pair{"Obstacle Point B", spec.pointB}}) {
        GameObject* point = root.GetScene().CreateObject(name, &root);
        const LocalPose pose = PoseAt(*path, root, path->Length() * at);
        point->GetTransform().SetLocalPositionAndRotation(pose.position, pose.rotation);
        road->instPositions.push_back(point);
      }
    }
    PlaceCoins(root, *path, spec.coins, plan->coinDensity);
    if (spec.walls) PlaceWalls(root, *path);
    if (spec.bridgeWidth > 0.0f) PlaceRivalBridgeRails(root, *path, spec.bridgeWidth, kBridgeApproach);
    PlaceRivalSlants(root, *path, spec.widthChanges);
    if (spec.rivalGap.second > spec.rivalGap.first) {
      PlaceRivalGapRails(root, *path, spec.rivalGap.first, spec.rivalGap.second);
      PlaceRampTakeOff(root, *path, spec.rivalGap.first, kRoadWidth);
    }
  }};
  return t;
}

// The ground: a solid box far below, tagged "Ground", with a thick "Ground" slab over its top
// that a falling runner cannot pass within one step. Wide enough for the longest road.
void AddGround(GameObject& root) {
  GameObject* ground = Box(root, "Ground", Vec3(0, kGroundTop - 5.0f, 0.0f), Vec3(3000, 10, 3000), palette::kGrass);
  ground->SetTag("Ground");
  ground->SetLayer(layers::kGround);
  ground->AddComponent<engine::BoxCollider>(Vec3(1.0f));
  GameObject* slab = root.GetScene().CreateObject("Ground Volume", &root);
  slab->SetTag("Ground");
  slab->SetLayer(layers::kGround);
  slab->GetTransform().SetLocalPosition(Vec3(0, kGroundTop + 2.0f, 0.0f));
  slab->AddComponent<engine::BoxCollider>(Vec3(3000, 4.0f, 3000))->SetTrigger(true);
}

engine::Template MakeLevel(std::string name, std::vector<std::string> recipe, bool bonus, SegmentKinds kinds) {
  return {std::move(name), [recipe, bonus, kinds](GameObject& root) {
            auto* level = root.AddComponent<game::Level>();
            level->roadNames = recipe;
            // Made once per set of kinds, so what each segment plans from its kind is kept
            // from one load to the next.
            SegmentTemplateSets& sets = root.GetScene().GetEngine().Service<SegmentTemplateSets>();
            level->listRoad = bonus ? sets.Bonus(kinds) : sets.Normal(kinds);
            level->lastPath = sets.RunOut();
            level->finishLine = FinishLine();
            // After the level: its first frame comes once the road is assembled.
            root.AddComponent<StartingGrid>();
            AddGround(root);
          }};
}

}  // namespace

std::vector<game::RoadTemplate> SegmentTemplates(const std::vector<SegmentKind>& kinds) {
  std::vector<game::RoadTemplate> out;
  for (const SegmentKind& s : kinds) out.push_back(Segment(s));
  return out;
}

std::vector<game::RoadTemplate> BonusSegmentTemplates(const std::vector<SegmentKind>& kinds) {
  std::vector<game::RoadTemplate> out;
  for (const SegmentKind& s : kinds) out.push_back(Segment(s, 2, false));
  return out;
}

std::vector<game::RoadTemplate> SegmentTemplates() { return SegmentTemplates(*GameLevelCatalog().kinds); }
std::vector<game::RoadTemplate> BonusSegmentTemplates() { return BonusSegmentTemplates(*GameLevelCatalog().kinds); }

game::RoadTemplate RunOutSegment() {
  SegmentKind s;
  s.name = "runOut";
  s.curve = PathBuilder().Straight(40).Build();
  s.walls = true;
  return Segment(std::move(s));
}

engine::Template FinishLine() {
  return {"Finish Line", [](GameObject& root) {
            const Vec4 post(0.95f, 0.95f, 0.95f, 1.0f);
            Box(root, "Left Post", Vec3(-kRoadWidth * 0.5f - 0.3f, 2.5f, 0), Vec3(0.4f, 5.0f, 0.4f), post);
            Box(root, "Right Post", Vec3(kRoadWidth * 0.5f + 0.3f, 2.5f, 0), Vec3(0.4f, 5.0f, 0.4f), post);
            Box(root, "Banner", Vec3(0, 5.0f, 0), Vec3(kRoadWidth + 1.0f, 0.9f, 0.3f), palette::kAccent);
            // A chequered line across the road.
            for (int i = 0; i < 16; ++i)
              for (int row = 0; row < 2; ++row)
                Box(root, "Line Square", Vec3(-kRoadWidth * 0.5f + 0.25f + 0.5f * static_cast<float>(i), 0.02f, -0.25f + 0.5f * static_cast<float>(row)),
                    Vec3(0.5f, 0.04f, 0.5f), (i + row) % 2 == 0 ? palette::kWhite : palette::kInk);
            // Deep enough along the road that a runner at top speed is inside it after a step.
            // The player's volume is at the line. The player runs on for a second after it and
            // is ranked all the while, so a rival that got there first has to stop a little
            // further on than the player will reach, or the final placement would always say
            // the player won.
            const struct { const char* name; int layer; float from; } volumes[] = {
                {"Finish Volume", layers::kFinish, 0.0f},
                {"Rival Finish Volume", layers::kRivalFinish, kRivalFinishPastLine},
            };
            for (const auto& v : volumes) {
              GameObject* volume = root.GetScene().CreateObject(v.name, &root);
              volume->SetTag("Finish");
              volume->SetLayer(v.layer);
              volume->GetTransform().SetLocalPosition(Vec3(0, 2.5f, v.from + 1.5f));
              volume->AddComponent<engine::BoxCollider>(Vec3(kRoadWidth + 4.0f, 6.0f, 3.0f))->SetTrigger(true);
              if (v.layer == layers::kFinish) volume->AddComponent<game::FinishCelebration>()->confetti = ConfettiTemplate();
            }
            root.AddComponent<FinishMarker>();
          }};
}

engine::Template LevelTemplate(const LevelRecipe& recipe, SegmentKinds kinds) {
  return MakeLevel(recipe.name, recipe.segments, recipe.bonus, std::move(kinds));
}

engine::Template LevelTemplate(std::string name, std::vector<std::string> recipe) {
  return MakeLevel(std::move(name), std::move(recipe), false, GameLevelCatalog().kinds);
}

engine::Template BonusLevelTemplate(std::string name, std::vector<std::string> recipe) {
  return MakeLevel(std::move(name), std::move(recipe), true, GameLevelCatalog().kinds);
}

}  // namespace content
