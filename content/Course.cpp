#include "content/Course.h"

#include <cmath>

#include "content/Confetti.h"
#include "content/FinishMarker.h"
#include "content/Layers.h"
#include "content/Obstacles.h"
#include "content/Palette.h"
#include "content/RampTakeOff.h"
#include "content/RoadCoinContent.h"
#include "content/RivalGuides.h"
#include "content/RoadGeometry.h"
#include "content/SegmentPose.h"
#include "content/StartingGrid.h"
#include "game/course/Level.h"
#include "game/course/Road.h"
#include "game/feedback/FinishCelebration.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"
#include "platform/physics/BoxCollider.h"

namespace content {

using engine::GameObject;
using engine::PathBuilder;
using engine::Turn;
using engine::Vec3;
using engine::Vec4;

namespace {

const Vec4 kBridgeWood{0.62f, 0.43f, 0.26f, 1.0f};
const Vec4 kFanRoad{0.40f, 0.40f, 0.52f, 1.0f};
const Vec4 kWallColor{0.96f, 0.96f, 0.98f, 1.0f};
const Vec4 kWallStripe{0.93f, 0.22f, 0.25f, 1.0f};
const Vec4 kRunOutRoad{0.30f, 0.33f, 0.42f, 1.0f};
// The stretch of plain road before and after a bridge.
constexpr float kBridgeApproach = 8.0f;

// A stretch of solid road between two distances along the path, of its own width.
struct SolidRange {
  float from, to;
  float width = kRoadWidth;
  Vec4 color = palette::kRoad;
  bool edgeRails = true;  // the rivals' walls along both edges (a bridge has its own; see RivalGuides.h)
};

// Coins along the path, evenly spaced from one distance to another, drifting from one sideways
// offset (+ to the right) to another: the line a runner should take.
struct CoinLine {
  float from, to;
  float sideFrom, sideTo;
  int count;
};

struct SegmentSpec {
  std::string name;
  engine::BezierCurve curve;
  std::vector<SolidRange> solid;  // none: the whole path at the usual width
  std::vector<CoinLine> coins;
  engine::Template obstacle;      // none: the segment never carries one
  float pointA = 0.35f, pointB = 0.7f;  // the placement points, as fractions of the length
  bool walls = false;             // the run-out's walls
  float bridgeWidth = 0.0f;       // a narrow bridge this wide: the rivals' rails along it
  std::vector<WidthChange> widthChanges;
  std::pair<float, float> rivalGap{0.0f, 0.0f};  // a jump's gap, between two distances (see RampSpec)
};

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

// A segment: the root carries its Road, its path and, for each solid stretch, the road surface
// (drawn, walked on, tagged "Road" with its trigger boxes); then its placement points, coins
// and walls.
game::RoadTemplate Segment(SegmentSpec spec, int coinDensity = 1, bool obstacles = true) {
  game::RoadTemplate t;
  t.myName = spec.name;
  t.segment = engine::Template{"Segment " + spec.name, [spec, coinDensity, obstacles](GameObject& root) {
    auto* path = root.AddComponent<engine::BezierPath>(spec.curve);
    auto* road = root.AddComponent<game::Road>();
    road->myName = spec.name;
    road->roadPath = path;
    root.SetTag("Road");
    root.SetLayer(layers::kRoad);
    std::vector<SolidRange> ranges = spec.solid;
    if (ranges.empty()) ranges.push_back({0.0f, path->Length(), kRoadWidth, palette::kRoad, !spec.walls});
    bool first = true;
    int index = 0;
    for (const SolidRange& r : ranges) {
      const RoadGeometry geometry = BuildRoadGeometry(*path, r.width, kRoadThickness, r.from, r.to);
      GameObject* surface = first ? &root : root.GetScene().CreateObject("Surface " + std::to_string(index), &root);
      AttachRoadGeometry(*surface, geometry, spec.walls ? kRunOutRoad : r.color, layers::kRoad);
      if (r.edgeRails) PlaceRivalEdges(*surface, *path, r.width, r.from, r.to);
      first = false;
      ++index;
    }
    if (spec.obstacle && obstacles) {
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
    PlaceCoins(root, *path, spec.coins, coinDensity);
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

// ---- The kinds -------------------------------------------------------------------------------

// A 20 degree ramp, a gap through the air and a landing below the take-off, then a climb back to
// the height the segment began at. A runner leaving the small ramp at 13 units/s flies about
// 1.4 s (the rope comes after 1 s) and lands 3 units past the gap.
SegmentSpec RampSpec(std::string name, float rampLength, float gap) {
  const float drop = 3.0f;
  const float rise = std::tan(3.14159265f / 9.0f) * rampLength;
  SegmentSpec s;
  s.name = std::move(name);
  s.curve = PathBuilder().Straight(6).Ramp(rampLength, rise).Ramp(gap, -(rise + drop)).Straight(8).Ramp(10, drop).Straight(4).Build();
  const float rampEnd = 6.0f + std::sqrt(rampLength * rampLength + rise * rise);
  const float landing = rampEnd + std::sqrt(gap * gap + (rise + drop) * (rise + drop));
  s.solid = {{0.0f, rampEnd}, {landing, 1e30f}};
  s.rivalGap = {rampEnd, landing};
  s.coins = {{1.0f, rampEnd - 1.0f, 0.0f, 0.0f, 4}, {landing + 6.0f, landing + 18.0f, 0.0f, 0.0f, 4}};
  return s;
}

SegmentSpec Straight(std::string name, float length, engine::Template obstacle = {}) {
  SegmentSpec s;
  s.name = std::move(name);
  s.curve = PathBuilder().Straight(length).Build();
  if (obstacle) {
    s.obstacle = std::move(obstacle);
    // Around the placement points, the coins keep to the stretches between them.
    s.coins = {{length * 0.08f, length * 0.22f, 0.0f, 0.0f, 3}, {length * 0.48f, length * 0.57f, -1.5f, 1.5f, 3},
               {length * 0.83f, length * 0.95f, 0.0f, 0.0f, 3}};
  } else {
    // Off the centre line: a runner has to steer for them. The first segment of a road starts
    // with the runners standing on it, so its coins wait until the race is under way.
    s.coins = {{length * 0.55f, length * 0.95f, 2.5f, 2.5f, 5}};
  }
  return s;
}

SegmentSpec Curve(std::string name, Turn turn) {
  SegmentSpec s;
  s.name = std::move(name);
  s.curve = PathBuilder().Straight(4).Arc(30, 45, turn).Straight(4).Build();
  // The inside of the bend is the short way round.
  const float inside = turn == Turn::Right ? 2.0f : -2.0f;
  s.coins = {{12.0f, 31.0f, inside, inside, 5}};
  return s;
}

SegmentSpec SBend(std::string name, engine::Template obstacle = {}) {
  SegmentSpec s;
  s.name = std::move(name);
  s.curve = PathBuilder().Straight(4).Arc(26, 40, Turn::Right).Arc(26, 40, Turn::Left).Straight(4).Build();
  s.coins = {{5.0f, 17.0f, 0.0f, 2.0f, 4}, {27.0f, 39.0f, -2.0f, 0.0f, 4}};
  if (obstacle) {
    s.obstacle = std::move(obstacle);
    s.pointA = 0.5f;
    s.pointB = 0.8f;
    s.coins = {{5.0f, 17.0f, 0.0f, 2.0f, 4}};
  }
  return s;
}

// A narrow wooden stretch between two short stretches of road: straight, or bending through the
// given turns (degrees, + to the right) on arcs of the given radius. The rivals are led onto it
// and kept on it (see RivalGuides.h); the player has to steer.
SegmentSpec Bridge(std::string name, float width, std::vector<float> turns = {}, float radius = 30.0f) {
  SegmentSpec s;
  s.name = std::move(name);
  PathBuilder b;
  b.Straight(kBridgeApproach);
  if (turns.empty()) b.Straight(32);
  for (float t : turns) b.Arc(radius, std::abs(t), t > 0 ? Turn::Right : Turn::Left);
  b.Straight(kBridgeApproach);
  s.curve = b.Build();
  const float length = s.curve.Length();
  s.solid = {{0.0f, kBridgeApproach}, {kBridgeApproach, length - kBridgeApproach, width, kBridgeWood, false}, {length - kBridgeApproach, length}};
  s.coins = {{kBridgeApproach, length - kBridgeApproach, 0.0f, 0.0f, 7}};
  s.bridgeWidth = width;
  return s;
}

// Two gentle bumps: 1.4 up over 9, a short top, and down again, so runners keep their feet.
SegmentSpec Hills(std::string name, engine::Template obstacle = {}) {
  SegmentSpec s;
  s.name = std::move(name);
  PathBuilder b;
  b.Straight(3);
  for (int i = 0; i < 2; ++i) b.Ramp(9, 1.4f).Straight(5).Ramp(9, -1.4f).Straight(3);
  s.curve = b.Build();
  // The bumps' tops, where the placement points stand level.
  s.coins = {{4.0f, 11.0f, -1.5f, -1.5f, 3}, {30.0f, 37.0f, 1.5f, 1.5f, 3}};
  if (obstacle) {
    s.obstacle = std::move(obstacle);
    const float length = s.curve.Length();
    s.pointA = 14.6f / length;
    s.pointB = 40.5f / length;
  } else {
    s.coins.push_back({14.0f, 16.0f, 0.0f, 0.0f, 2});
  }
  return s;
}

// The road opens to nearly twice its width and closes again.
SegmentSpec Fan(std::string name, engine::Template obstacle = {}) {
  SegmentSpec s;
  s.name = std::move(name);
  s.curve = PathBuilder().Straight(48).Build();
  s.solid = {{0.0f, 6.0f}, {6.0f, 12.0f, 11.0f, kFanRoad}, {12.0f, 36.0f, 14.5f, kFanRoad}, {36.0f, 42.0f, 11.0f, kFanRoad}, {42.0f, 48.0f}};
  s.widthChanges = {{6.0f, kRoadWidth, 9.0f, 11.0f}, {12.0f, 11.0f, 15.0f, 14.5f}, {33.0f, 14.5f, 36.0f, 11.0f}, {39.0f, 11.0f, 42.0f, kRoadWidth}};
  s.coins = {{8.0f, 20.0f, -4.5f, -4.5f, 4}, {28.0f, 40.0f, 4.5f, 4.5f, 4}};
  if (obstacle) {
    s.obstacle = std::move(obstacle);
    s.pointA = 0.33f;
    s.pointB = 0.62f;
  } else {
    s.coins.push_back({20.0f, 28.0f, 0.0f, 0.0f, 3});
  }
  return s;
}

std::vector<SegmentSpec> Kinds() {
  return {
      Straight("straight", 36),
      Curve("curveRight", Turn::Right),
      Curve("curveLeft", Turn::Left),
      SBend("sBend"),
      RampSpec("ramp", 12.0f, 10.0f),
      RampSpec("bigRamp", 14.0f, 12.6f),
      Bridge("bridge", 2.5f),
      Bridge("bridgeRight", 3.0f, {60.0f}),
      Bridge("bridgeLeft", 3.0f, {-60.0f}),
      Bridge("plank", 1.6f),
      Bridge("thinPlank", 1.2f),
      Bridge("plankRight", 2.2f, {60.0f}),
      Bridge("plankLeft", 2.2f, {-60.0f}),
      Bridge("twistBridge", 2.4f, {50.0f, -50.0f}, 20.0f),
      Hills("hills"),
      Fan("fan"),
      Straight("posts", 40, PostsObstacle()),
      Straight("spinner", 40, SpinnerObstacle()),
      Straight("hammer", 40, HammerObstacle()),
      Straight("slider", 40, SliderObstacle()),
      Hills("hillsPosts", PostsObstacle()),
      SBend("bendPosts", PostsObstacle()),
      Fan("fanSlider", SliderObstacle()),
  };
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

engine::Template MakeLevel(std::string name, std::vector<std::string> recipe, bool bonus) {
  return {std::move(name), [recipe, bonus](GameObject& root) {
            auto* level = root.AddComponent<game::Level>();
            level->roadNames = recipe;
            level->listRoad = bonus ? BonusSegmentTemplates() : SegmentTemplates();
            level->lastPath = RunOutSegment();
            level->finishLine = FinishLine();
            // After the level: its first frame comes once the road is assembled.
            root.AddComponent<StartingGrid>();
            AddGround(root);
          }};
}

}  // namespace

std::vector<game::RoadTemplate> SegmentTemplates() {
  std::vector<game::RoadTemplate> out;
  for (SegmentSpec& s : Kinds()) out.push_back(Segment(std::move(s)));
  return out;
}

std::vector<game::RoadTemplate> BonusSegmentTemplates() {
  std::vector<game::RoadTemplate> out;
  for (SegmentSpec& s : Kinds()) out.push_back(Segment(std::move(s), 2, false));
  return out;
}

game::RoadTemplate RunOutSegment() {
  SegmentSpec s;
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

engine::Template LevelTemplate(std::string name, std::vector<std::string> recipe) {
  return MakeLevel(std::move(name), std::move(recipe), false);
}

engine::Template BonusLevelTemplate(std::string name, std::vector<std::string> recipe) {
  return MakeLevel(std::move(name), std::move(recipe), true);
}

}  // namespace content
