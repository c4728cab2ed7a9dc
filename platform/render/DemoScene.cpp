/*
 * Builds a fixed showcase scene in code and registers the sprites it draws with. BuildDemoScene
 * registers the sprites first, then adds camera, ground, road, primitives and label, and finally
 * the canvas tree, with parents created before their children. Shape and Element wrap the repeated
 * object setup, and AddRoad computes the ribbon's path. RegisterDemoScene only hands the manager a
 * callback, which does the building when it runs.
 */
#include "platform/render/DemoScene.h"

#include <cmath>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/PrimitiveObject.h"
#include "platform/fx/RenderSettings.h"
#include "platform/fx/RoadRibbon.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTextLabel.h"

namespace engine {
namespace {

// Relies on CreatePrimitive attaching a MeshRenderer, since the component is used without a null
// check.
GameObject* Shape(Scene& scene, PrimitiveType type, Vec3 position, Vec4 color, bool shadow, Vec3 scale = Vec3(1.0f)) {
  GameObject* o = CreatePrimitive(scene, type);
  o->GetTransform().SetLocalPosition(position);
  o->GetTransform().SetLocalScale(scale);
  auto* r = o->GetComponent<MeshRenderer>();
  r->GetMaterial()->SetColor(color);
  r->SetCastsBlobShadow(shadow);
  return o;
}

// Offsets point inwards from the anchor with y up: the coin at anchor (0, 1) uses (90, -90) to sit
// inside the top left corner, and the star at (1, 1) uses (-100, -100).
GameObject* Element(Scene& scene, GameObject* parent, const char* name, Vec2 anchor, Vec2 size, Vec2 offset = Vec2(0.0f)) {
  GameObject* o = scene.CreateObject(name, parent);
  o->AddComponent<RectTransform>(anchor, size, offset);
  return o;
}

// A road that bends left, then right, and climbs a little, banked into its turns.
void AddRoad(Scene& scene) {
  std::vector<Vec3> points;
  std::vector<Quat> rotations;
  const int count = 48;
  for (int i = 0; i < count; ++i) {
    // The road runs from z = -6 to -6 + 1.6 * 47 = 69.2. Its height stays between 0.02 and 1.22,
    // above the ground plane at -0.4.
    const float z = -6.0f + 1.6f * static_cast<float>(i);
    points.emplace_back(3.0f * std::sin(z * 0.07f) - 0.0f, 0.02f + 0.6f * (1.0f - std::cos(z * 0.05f)), z);
  }
  for (int i = 0; i < count; ++i) {
    // Each point's direction spans its two neighbours. The clamps make the ends use the one
    // neighbour they have, so the first tangent is points[1] - points[0].
    const Vec3 tangent = points[std::min(i + 1, count - 1)] - points[std::max(i - 1, 0)];
    const float bank = -8.0f * std::cos(points[i].z * 0.07f) * 0.5f;
    // The roll is the right-hand factor, so it applies before the facing turn, in the road's own
    // frame.
    rotations.push_back(FacingRotation(tangent) * EulerRotation(Vec3(0, 0, bank)));
  }
  auto mesh = std::make_shared<Mesh>(BuildRoadRibbon(points, rotations, 4.5f, 0.5f));
  GameObject* road = scene.CreateObject("Road");
  auto* r = road->AddComponent<MeshRenderer>(std::shared_ptr<const Mesh>(mesh));
  r->SetSharedMaterial(Material::Create(Vec4(0.42f, 0.45f, 0.52f, 1.0f), "Road"));
}

}  // namespace

// Looks and sizes live in separate registries under the same name. CanvasDraw reads only the look,
// where outline and corner values are fractions of the rectangle's shorter side: 0.06 on the 180
// high button gives a 10.8 pixel outline.
void RegisterDemoSprites() {
  SpriteStyles& looks = SpriteStyles::Get();
  SpriteCatalog& sizes = SpriteCatalog::Get();
  SpriteStyle button;
  button.shape = SpriteShape::Pill;
  button.color = Vec4(0.22f, 0.78f, 0.36f, 1.0f);
  button.outlineWidth = 0.06f;
  button.outlineColor = Vec4(0.05f, 0.35f, 0.12f, 0.9f);
  button.shine = 1.0f;
  button.shadow = 1.0f;
  looks.Register("demo/button", button);
  sizes.Register("demo/button", Vec2(600, 180));

  SpriteStyle bar;
  bar.shape = SpriteShape::Pill;
  bar.color = Vec4(0.10f, 0.12f, 0.20f, 0.55f);
  looks.Register("demo/bar", bar);
  sizes.Register("demo/bar", Vec2(800, 56));

  // Copying the bar keeps the fill in the same pill shape. No size is registered for it; the Fill
  // object stretches inside its parent instead.
  SpriteStyle barFill = bar;
  barFill.color = Vec4(1.0f, 0.78f, 0.18f, 1.0f);
  barFill.shine = 0.8f;
  looks.Register("demo/bar_fill", barFill);

  SpriteStyle coin;
  coin.shape = SpriteShape::Circle;
  coin.color = Vec4(1.0f, 0.80f, 0.15f, 1.0f);
  coin.outlineWidth = 0.1f;
  coin.outlineColor = Vec4(0.78f, 0.50f, 0.05f, 1.0f);
  coin.glyph = "$";
  coin.glyphColor = Vec4(0.70f, 0.42f, 0.02f, 1.0f);
  looks.Register("demo/coin", coin);
  sizes.Register("demo/coin", Vec2(96, 96));

  SpriteStyle star;
  star.shape = SpriteShape::Star;
  star.color = Vec4(1.0f, 0.86f, 0.25f, 1.0f);
  star.shadow = 0.6f;
  looks.Register("demo/star", star);
  sizes.Register("demo/star", Vec2(120, 120));

  SpriteStyle panel;
  panel.cornerRadius = 0.18f;
  panel.color = Vec4(1.0f, 1.0f, 1.0f, 0.92f);
  panel.shadow = 0.5f;
  looks.Register("demo/panel", panel);
}

void BuildDemoScene(Scene& scene) {
  RegisterDemoSprites();
  RenderSettings::Of(scene);  // the default daytime look

  GameObject* cameraObject = scene.CreateObject("Main Camera");
  // The eye point is reused for the label below, so moving the camera here also turns the label.
  // The view direction is (0, -4.7, 16), slightly downwards.
  const Vec3 eye(0.0f, 5.5f, -10.0f);
  cameraObject->GetTransform().SetLocalPositionAndRotation(eye, FacingRotation(Vec3(0.0f, 0.8f, 6.0f) - eye));
  cameraObject->AddComponent<Camera>()->fieldOfView = 55.0f;

  Shape(scene, PrimitiveType::Plane, Vec3(0.0f, -0.4f, 40.0f), Vec4(0.45f, 0.74f, 0.38f, 1.0f), false, Vec3(12.0f, 1.0f, 12.0f));
  AddRoad(scene);
  GameObject* box = Shape(scene, PrimitiveType::Box, Vec3(-1.5f, 0.55f, 2.0f), Vec4(0.92f, 0.22f, 0.20f, 1.0f), true);
  box->GetTransform().SetLocalEulerAngles(Vec3(0.0f, 25.0f, 0.0f));
  Shape(scene, PrimitiveType::Sphere, Vec3(0.3f, 1.5f, 4.0f), Vec4(1.0f, 0.80f, 0.15f, 1.0f), true);
  Shape(scene, PrimitiveType::Capsule, Vec3(1.8f, 1.05f, 1.5f), Vec4(0.20f, 0.50f, 0.95f, 1.0f), true, Vec3(0.7f, 0.55f, 0.7f));
  Shape(scene, PrimitiveType::Cylinder, Vec3(-0.6f, 0.85f, 8.0f), Vec4(0.62f, 0.35f, 0.85f, 1.0f), true, Vec3(1.0f, 0.4f, 1.0f));
  // Far along the road, to show the fog.
  for (int i = 0; i < 6; ++i)
    Shape(scene, PrimitiveType::Box, Vec3((i % 2 ? 4.5f : -4.5f), 1.0f, 20.0f + 18.0f * i),
          Vec4(0.95f, 0.55f, 0.20f, 1.0f), false, Vec3(1.0f, 2.0f, 1.0f));

  GameObject* label = scene.CreateObject("Label");
  const Vec3 labelAt(1.8f, 2.1f, 1.5f);
  // Turned once towards the camera's starting point: the direction runs from label to eye, while
  // the camera's runs from eye to target.
  label->GetTransform().SetLocalPositionAndRotation(labelAt, FacingRotation(eye - labelAt));
  label->AddComponent<WorldTextLabel>("Runner", 0.45f)->color = Vec4(1.0f, 1.0f, 1.0f, 1.0f);

  GameObject* canvas = scene.CreateObject("Canvas");
  AddCanvas(*canvas);
  GameObject* title = Element(scene, canvas, "Title", Vec2(0.5f, 0.88f), Vec2(1000, 170));
  title->AddComponent<Text>("LIMB RUSH", 120.0f);

  GameObject* bar = Element(scene, canvas, "Bar", Vec2(0.5f, 0.78f), Vec2(800, 56));
  bar->AddComponent<Image>("demo/bar");
  GameObject* fill = scene.CreateObject("Fill", bar);
  fill->AddComponent<RectTransform>()->Stretch(6, 6, 6, 6);
  // A fill below 1 makes CanvasDraw crop the image, here at half its width.
  fill->AddComponent<Image>("demo/bar_fill")->fillAmount = 0.5f;

  GameObject* coin = Element(scene, canvas, "Coin", Vec2(0.0f, 1.0f), Vec2(96, 96), Vec2(90, -90));
  coin->AddComponent<Image>("demo/coin");
  GameObject* count = Element(scene, canvas, "CoinText", Vec2(0.0f, 1.0f), Vec2(300, 96), Vec2(300, -90));
  Text* countText = count->AddComponent<Text>("125", 72.0f);
  // Left alignment anchors the number at the rectangle's left edge, so more digits grow away from
  // the coin.
  countText->alignment = TextAlignment::Left;
  GameObject* star = Element(scene, canvas, "Star", Vec2(1.0f, 1.0f), Vec2(120, 120), Vec2(-100, -100));
  star->AddComponent<Image>("demo/star");

  GameObject* button = Element(scene, canvas, "PlayButton", Vec2(0.5f, 0.14f), Vec2(600, 180));
  button->AddComponent<Image>("demo/button");
  button->AddComponent<Button>();
  GameObject* buttonText = scene.CreateObject("Text", button);
  buttonText->AddComponent<RectTransform>()->Stretch();
  buttonText->AddComponent<Text>("PLAY", 84.0f);
}

void RegisterDemoScene(SceneManager& scenes) {
  // The lambda captures nothing, so it stays valid however long the manager keeps it.
  scenes.Register({kDemoSceneName, kDemoSceneBuildIndex, [](Scene& scene) { BuildDemoScene(scene); }});
}

}  // namespace engine
