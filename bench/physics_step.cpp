// One physics step of a race: a road of 20 segments (a triangle mesh and a "Road" trigger box
// each), the ground below with its trigger slab, and runners of eight colliders each (a capsule
// with continuous collision and seven body-part trigger boxes) running along the road.
//
//   Standing           every runner's capsule rests on the road mesh and slides along it: the
//                      heaviest case, a capsule-triangle contact per runner each step.
//   Hovering           as the ground mover holds runners: gravity off, the capsule sized to
//                      leave a step gap above the road, one ground ray per runner per step and a
//                      velocity that keeps the height. No mesh contact.
//   StandingPartsOnDefault  Standing, with the body parts on Default rather than on a layer of
//                      their own, so they overlap the road triggers too (content keeps them off).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr int kSegments = 20;
constexpr float kSegmentLength = 20.0f;
constexpr float kRoadWidth = 10.0f;
constexpr float kRunSpeed = 10.0f;
constexpr int kBodyPartLayer = 9;
// The ground mover's sizes: a runner 2 tall with a quarter of it a step gap below the capsule.
constexpr float kHeight = 2.0f;
constexpr float kStepRatio = 0.25f;

enum class Mode { Standing, Hovering, StandingPartsOnDefault };

// A segment's surface: a grid of 2 x 10 quads, one-sided, in the segment's space.
void AddSurface(GameObject& segment) {
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;
  const int across = 2, along = 10;
  for (int j = 0; j <= along; ++j)
    for (int i = 0; i <= across; ++i)
      positions.emplace_back(kRoadWidth * (static_cast<float>(i) / across - 0.5f), 0.0f,
                             kSegmentLength * static_cast<float>(j) / along);
  for (int j = 0; j < along; ++j)
    for (int i = 0; i < across; ++i) {
      const uint32_t a = static_cast<uint32_t>(j * (across + 1) + i), b = a + 1, c = a + across + 1, d = c + 1;
      indices.insert(indices.end(), {a, c, b, b, c, d});
    }
  segment.AddComponent<MeshCollider>()->SetMesh(std::move(positions), std::move(indices));
}

struct Runner {
  Rigidbody* body;
  Collider* capsule;
  float lane;  // x
};

struct Race {
  Engine engine{1};
  Scene& scene = engine.ReplaceScene("race", 1);
  Mode mode;
  std::vector<Runner> runners;

  Race(int runnerCount, Mode raceMode) : mode(raceMode) {
    if (mode != Mode::StandingPartsOnDefault)  // as content keeps them: parts meet only obstacles and pickups
      for (int layer = 0; layer < Physics::kLayerCount; ++layer) Physics::SetLayerCollision(kBodyPartLayer, layer, false);
    for (int s = 0; s < kSegments; ++s) {
      GameObject* segment = scene.CreateObject("Segment " + std::to_string(s));
      segment->GetTransform().SetPosition(Vec3(0, 0, kSegmentLength * static_cast<float>(s)));
      GameObject* surface = scene.CreateObject("Surface", segment);
      surface->SetTag("Road");
      AddSurface(*surface);
      GameObject* volume = scene.CreateObject("Volume", segment);
      volume->SetTag("Road");
      volume->AddComponent<BoxCollider>(Vec3(kRoadWidth, 3, kSegmentLength), Vec3(0, 1.5f, kSegmentLength / 2))->SetTrigger(true);
    }
    GameObject* ground = scene.CreateObject("Ground");
    ground->SetTag("Ground");
    ground->GetTransform().SetPosition(Vec3(0, -30, kSegments * kSegmentLength / 2));
    ground->AddComponent<BoxCollider>(Vec3(200, 1, 600));
    ground->AddComponent<BoxCollider>(Vec3(200, 2, 600), Vec3(0, 1.5f, 0))->SetTrigger(true);

    for (int r = 0; r < runnerCount; ++r) {
      const float x = -4.0f + 2.0f * static_cast<float>(r % 5);
      const float z = 5.0f + 3.0f * static_cast<float>(r / 5);
      AddRunner(Vec3(x, 0.01f, z));
    }
    for (int i = 0; i < 50; ++i) Step();  // settle on the road
  }

  void AddRunner(Vec3 at) {
    GameObject* runner = scene.CreateObject("Runner");
    runner->GetTransform().SetPosition(at);
    Collider* capsule = mode == Mode::Hovering
                            ? runner->AddComponent<CapsuleCollider>(0.5f, kHeight * (1 - kStepRatio),
                                                                    Vec3(0, kHeight * (1 + kStepRatio) / 2, 0))
                            : runner->AddComponent<CapsuleCollider>(0.5f, kHeight, Vec3(0, kHeight / 2, 0));
    auto* rb = runner->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    rb->SetUseGravity(mode != Mode::Hovering);
    struct Part {
      const char* name;
      Vec3 position;
      float size;
    };
    const Part parts[] = {{"head", {0, 1.75f, 0}, 0.4f},        {"chest", {0, 1.3f, 0}, 0.5f},
                          {"torso", {0, 0.9f, 0}, 0.5f},        {"rightHand", {0.45f, 1.1f, 0}, 0.25f},
                          {"leftHand", {-0.45f, 1.1f, 0}, 0.25f}, {"rightLeg", {0.2f, 0.4f, 0}, 0.3f},
                          {"leftLeg", {-0.2f, 0.4f, 0}, 0.3f}};
    for (const Part& p : parts) {
      GameObject* part = scene.CreateObject(p.name, runner);
      part->GetTransform().SetLocalPosition(p.position);
      if (mode != Mode::StandingPartsOnDefault) part->SetLayer(kBodyPartLayer);
      part->AddComponent<BoxCollider>(Vec3(p.size))->SetTrigger(true);
    }
    runners.push_back({rb, capsule, at.x});
  }

  // The vertical velocity the ground mover would add: back to the step height over one step.
  float HoldHeight(const Runner& r) {
    const Transform& t = r.body->GetTransform();
    const Vec3 origin = t.TransformPoint(Vec3(0, kHeight * (1 + kStepRatio) / 2, 0));
    const float wanted = kHeight * (1 + kStepRatio) / 2;  // from the capsule's centre to the feet
    Collider* self = r.capsule;
    const auto hit = Physics::Raycast(origin, Vec3(0, -1, 0), wanted + kHeight * kStepRatio,
                                      CastFilter(Physics::kDefaultRaycastLayers, {&self, 1}));
    return hit ? (wanted - hit->distance) / Physics::kFixedStep : 0.0f;
  }

  // What the walker controllers do each step, then the step. Not inlined, so instruction counts
  // (valgrind --tool=callgrind) can be read per call.
  [[gnu::noinline]] void Step() {
    for (Runner& r : runners) {
      Transform& t = r.body->GetTransform();
      const Vec3 p = t.Position();
      if (p.z > kSegments * kSegmentLength - 20.0f)  // back to the start and its lane, as a respawn would
        t.SetPosition(Vec3(r.lane, p.y, p.z - (kSegments - 2) * kSegmentLength));
      const float vy = mode == Mode::Hovering ? HoldHeight(r) : r.body->Velocity().y;
      r.body->SetVelocity(Vec3(0, vy, kRunSpeed));
    }
    PhysicsWorld::Of(scene).Step();
  }

  // Every runner should have its feet on the road, at 0.
  double LowestRunner() const {
    float lowest = 1e9f;
    for (const Runner& r : runners) lowest = std::min(lowest, r.body->GetTransform().Position().y);
    return lowest;
  }
};

void Run(benchmark::State& state, Mode mode) {
  Race race(static_cast<int>(state.range(0)), mode);
  for (auto _ : state) race.Step();
  const PhysicsWorld& world = PhysicsWorld::Of(race.scene);
  state.counters["colliders"] = static_cast<double>(world.ColliderCount());
  state.counters["overlaps"] = static_cast<double>(world.OverlapCount());  // after the last step
  state.counters["touches"] = static_cast<double>(world.TouchCount());
  state.counters["lowest"] = race.LowestRunner();
}

void Standing(benchmark::State& state) { Run(state, Mode::Standing); }
void Hovering(benchmark::State& state) { Run(state, Mode::Hovering); }
void StandingPartsOnDefault(benchmark::State& state) { Run(state, Mode::StandingPartsOnDefault); }

BENCHMARK(Standing)->ArgName("runners")->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(Hovering)->ArgName("runners")->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(StandingPartsOnDefault)->ArgName("runners")->Arg(5)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
