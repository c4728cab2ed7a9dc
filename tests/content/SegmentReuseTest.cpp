// A level loaded again reuses what its segments planned from their kinds at the first load (the
// road's meshes and triangles, its trigger boxes, the rivals' rails) and still builds every object
// afresh: the same tree, bit for bit, of new objects.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/Course.h"
#include "content/LevelCatalog.h"
#include "content/SegmentTemplateSets.h"
#include "game/course/Level.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

namespace {

using engine::GameObject;

struct Built {
  std::vector<std::string> tree;  // each object: its path, local pose and colliders, bit for bit
  std::vector<uint64_t> serials;
  std::vector<const engine::Mesh*> roadMeshes;
};

std::string Bits(engine::Vec3 v) {
  char s[96];
  std::snprintf(s, sizeof s, "%a %a %a", static_cast<double>(v.x), static_cast<double>(v.y), static_cast<double>(v.z));
  return s;
}

// Loads a scene with the level and assembles its road, as the game scene does.
Built Load(engine::Engine& engine, const engine::Template& level) {
  engine::Scene& scene = engine.ReplaceScene("reuse", 0);
  {
    engine::Scene::ConstructionScope scope(scene);
    GameObject* root = scene.Instantiate(level, engine::Vec3(0), engine::kIdentityRotation);
    root->GetComponent<game::Level>()->CreateRoad();
  }
  Built b;
  for (GameObject* o : scene.PreOrder()) {
    std::string line = o->Name() + " at " + Bits(o->GetTransform().LocalPosition());
    if (auto* box = o->GetComponent<engine::BoxCollider>()) line += " box " + Bits(box->Size()) + " " + Bits(box->Center());
    if (auto* mesh = o->GetComponent<engine::MeshCollider>()) {
      line += " mesh";
      for (engine::Vec3 p : mesh->Positions()) line += " " + Bits(p);
    }
    if (auto* r = o->GetComponent<engine::MeshRenderer>(); r && o->GetComponent<engine::MeshCollider>())
      b.roadMeshes.push_back(r->GetMesh().get());
    b.tree.push_back(line);
    b.serials.push_back(o->Serial());
  }
  return b;
}

TEST(SegmentReuse, ALevelLoadedAgainBuildsNewObjectsFromTheSamePlan) {
  engine::Engine engine{1};
  const engine::Template level =
      content::LevelTemplate("Reuse", {"straight", "curveRight", "sBend", "ramp", "bridge", "plank", "end"});
  const Built first = Load(engine, level);
  const Built second = Load(engine, level);
  ASSERT_GT(first.tree.size(), 50u);
  EXPECT_EQ(second.tree, first.tree);
  ASSERT_FALSE(first.roadMeshes.empty());
  // The drawn road is immutable data and is shared; every object is new.
  EXPECT_EQ(second.roadMeshes, first.roadMeshes);
  EXPECT_GT(second.serials.front(), first.serials.back());
}

TEST(SegmentReuse, TemplatesAreMadeOncePerSetOfKinds) {
  engine::Engine engine{1};
  auto& sets = engine.Service<content::SegmentTemplateSets>();
  const content::SegmentKinds shipped = content::GameLevelCatalog().kinds;
  const auto* normal = &sets.Normal(shipped);
  EXPECT_EQ(normal->size(), shipped->size());
  EXPECT_EQ(&sets.Normal(shipped), normal);
  EXPECT_EQ(sets.Bonus(shipped).size(), shipped->size());
  // Another set of kinds (a recipes file checked aside, a test's own) has templates of its own.
  auto one = std::make_shared<std::vector<content::SegmentKind>>(shipped->begin(), shipped->begin() + 1);
  EXPECT_EQ(sets.Normal(one).size(), 1u);
  EXPECT_EQ(sets.Normal(one).front().myName, shipped->front().name);
}

}  // namespace
