#include "content/Levels.h"

#include "content/Palette.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/PrimitiveObject.h"

namespace content {
namespace {

// A stand-in course until the road segments arrive: a straight strip of road over grass, so a
// level has something to look at. `length` in units along +Z.
engine::Template PlaceholderLevel(std::string name, float length, engine::Vec4 roadColor) {
  return engine::Template{std::move(name), [length, roadColor](engine::GameObject& root) {
    engine::Scene& scene = root.GetScene();
    engine::GameObject* ground = engine::CreatePrimitive(scene, engine::PrimitiveType::Box, "Ground", &root);
    ground->GetTransform().SetLocalPosition(engine::Vec3(0, -1.5f, length * 0.5f));
    ground->GetTransform().SetLocalScale(engine::Vec3(200, 1, length + 200));
    ground->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(palette::kGrass, "Grass"));
    engine::GameObject* road = engine::CreatePrimitive(scene, engine::PrimitiveType::Box, "Road", &root);
    road->GetTransform().SetLocalPosition(engine::Vec3(0, -0.25f, length * 0.5f));
    road->GetTransform().SetLocalScale(engine::Vec3(8, 0.5f, length));
    road->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(roadColor, "Road"));
  }};
}

}  // namespace

std::vector<engine::Template> NormalLevels() {
  return {PlaceholderLevel("Level Meadow", 160, palette::kRoad),
          PlaceholderLevel("Level Hills", 200, engine::Vec4(0.45f, 0.40f, 0.38f, 1.0f))};
}

std::vector<engine::Template> BonusLevels() {
  return {PlaceholderLevel("Bonus Gold", 120, engine::Vec4(0.85f, 0.70f, 0.25f, 1.0f))};
}

}  // namespace content
