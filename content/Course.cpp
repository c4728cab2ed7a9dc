#include "content/Course.h"

#include <cmath>

#include "content/Layers.h"
#include "content/Palette.h"
#include "content/RoadGeometry.h"
#include "game/course/Level.h"
#include "game/course/Road.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/path/BezierPath.h"
#include "platform/path/PathBuilder.h"
#include "platform/physics/BoxCollider.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

struct SolidRange {
  float from, to;
};

// A segment: the root carries its Road, its path and, for each solid stretch, the road surface
// (drawn, walked on, tagged "Road" with its trigger boxes).
game::RoadTemplate Segment(std::string name, engine::BezierCurve curve, std::vector<SolidRange> solid = {},
                           Vec4 color = palette::kRoad) {
  game::RoadTemplate t;
  t.myName = name;
  t.segment = engine::Template{"Segment " + name, [name, curve, solid, color](GameObject& root) {
    auto* path = root.AddComponent<engine::BezierPath>(curve);
    auto* road = root.AddComponent<game::Road>();
    road->myName = name;
    road->roadPath = path;
    root.SetTag("Road");
    root.SetLayer(layers::kRoad);
    std::vector<SolidRange> ranges = solid;
    if (ranges.empty()) ranges.push_back({0.0f, path->Length()});
    bool first = true;
    for (const SolidRange& r : ranges) {
      const RoadGeometry geometry = BuildRoadGeometry(*path, kRoadWidth, kRoadThickness, r.from, r.to);
      GameObject* surface = first ? &root : root.GetScene().CreateObject("Surface", &root);
      AttachRoadGeometry(*surface, geometry, color, layers::kRoad);
      first = false;
    }
  }};
  return t;
}

GameObject* Box(GameObject& parent, const std::string& name, Vec3 at, Vec3 size, Vec4 color) {
  GameObject* o = parent.GetScene().CreateObject(name, &parent);
  o->GetTransform().SetLocalPosition(at);
  o->GetTransform().SetLocalScale(size);
  o->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Box)->SetSharedMaterial(engine::Material::Create(color, name));
  return o;
}

}  // namespace

std::vector<game::RoadTemplate> SegmentTemplates() {
  using engine::PathBuilder;
  using engine::Turn;
  std::vector<game::RoadTemplate> out;
  out.push_back(Segment("straight", PathBuilder().Straight(30).Build()));
  out.push_back(Segment("curveRight", PathBuilder().Straight(4).Arc(30, 45, Turn::Right).Straight(4).Build()));
  out.push_back(Segment("curveLeft", PathBuilder().Straight(4).Arc(30, 45, Turn::Left).Straight(4).Build()));
  // A 20 degree ramp, a gap through the air and a landing well below the take-off: a runner
  // leaving at 13 units/s flies about 1.4 s (the rope comes after 1 s) and lands 3 units past
  // the gap.
  const float rampLength = 12.0f;
  const float kGap = 10.0f;
  const float kDrop = 3.0f;
  const float rise = std::tan(3.14159265f / 9.0f) * rampLength;
  const engine::BezierCurve ramp =
      PathBuilder().Straight(6).Ramp(rampLength, rise).Ramp(kGap, -(rise + kDrop)).Straight(16).Build();
  const float rampEnd = 6.0f + std::sqrt(rampLength * rampLength + rise * rise);
  const float landing = rampEnd + std::sqrt(kGap * kGap + (rise + kDrop) * (rise + kDrop));
  out.push_back(Segment("ramp", ramp, {{0.0f, rampEnd}, {landing, 1e30f}}));
  return out;
}

game::RoadTemplate RunOutSegment() {
  game::RoadTemplate t = Segment("runOut", engine::PathBuilder().Straight(40).Build());
  return t;
}

engine::Template FinishLine() {
  return {"Finish Line", [](GameObject& root) {
            const Vec4 post(0.95f, 0.95f, 0.95f, 1.0f);
            Box(root, "Left Post", Vec3(-kRoadWidth * 0.5f - 0.3f, 2.5f, 0), Vec3(0.4f, 5.0f, 0.4f), post);
            Box(root, "Right Post", Vec3(kRoadWidth * 0.5f + 0.3f, 2.5f, 0), Vec3(0.4f, 5.0f, 0.4f), post);
            Box(root, "Banner", Vec3(0, 5.0f, 0), Vec3(kRoadWidth + 1.0f, 0.9f, 0.3f), palette::kAccent);
            Box(root, "Line", Vec3(0, 0.02f, 0), Vec3(kRoadWidth, 0.04f, 0.6f), palette::kWhite);
            // Deep enough along the road that a runner at top speed is inside it after a step.
            GameObject* volume = root.GetScene().CreateObject("Finish Volume", &root);
            volume->SetTag("Finish");
            volume->SetLayer(layers::kFinish);
            volume->GetTransform().SetLocalPosition(Vec3(0, 2.5f, 1.5f));
            volume->AddComponent<engine::BoxCollider>(Vec3(kRoadWidth + 4.0f, 6.0f, 3.0f))->SetTrigger(true);
          }};
}

engine::Template LevelTemplate(std::string name, std::vector<std::string> recipe) {
  return {std::move(name), [recipe](GameObject& root) {
            auto* level = root.AddComponent<game::Level>();
            level->roadNames = recipe;
            level->listRoad = SegmentTemplates();
            level->lastPath = RunOutSegment();
            level->finishLine = FinishLine();
            // The ground: a solid box far below, tagged "Ground", with a thick "Ground" slab
            // over its top that a falling runner cannot pass within one step.
            GameObject* ground = Box(root, "Ground", Vec3(0, kGroundTop - 5.0f, 200.0f), Vec3(600, 10, 900), palette::kGrass);
            ground->SetTag("Ground");
            ground->SetLayer(layers::kGround);
            ground->AddComponent<engine::BoxCollider>(Vec3(1.0f));
            GameObject* slab = root.GetScene().CreateObject("Ground Volume", &root);
            slab->SetTag("Ground");
            slab->SetLayer(layers::kGround);
            slab->GetTransform().SetLocalPosition(Vec3(0, kGroundTop + 2.0f, 200.0f));
            slab->AddComponent<engine::BoxCollider>(Vec3(600, 4.0f, 900))->SetTrigger(true);
          }};
}

}  // namespace content
