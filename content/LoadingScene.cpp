/*
 * Builds the scene shown while the game loads: a camera, a canvas with a title, a hint and a
 * progress bar, and a SceneLoader that is given the bar and the screen's CanvasGroup to drive.
 */
#include "content/Palette.h"
#include "content/Scenes.h"
#include "content/UiKit.h"
#include "game/flow/SceneLoader.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

using engine::Vec2;

void BuildLoadingScene(engine::Scene& scene) {
  engine::GameObject* cameraObject = scene.CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // The same colour as the screen's background, so no other colour shows through if the group's
  // alpha drops below 1.
  camera->clearColor = palette::kLoadingBack;
  camera->skyColor = palette::kLoadingBack;

  engine::GameObject* canvas = scene.CreateObject("Canvas");
  engine::AddCanvas(*canvas);
  engine::GameObject* screen = MakeStretched(*canvas, "Loading Screen");
  auto* group = screen->AddComponent<engine::CanvasGroup>();
  MakeImage(*screen, "Background", "", palette::kLoadingBack, Vec2(0.5f), Vec2(0.0f), Vec2(1080, 1920))
      ->GetGameObject().GetComponent<engine::RectTransform>()->Stretch();
  MakeText(*screen, "Title", "Limb Rush", 150, Vec2(0.5f, 0.62f), Vec2(0.0f), Vec2(1000, 200), palette::kWhite);
  MakeText(*screen, "Hint", "Loading...", 54, Vec2(0.5f, 0.36f), Vec2(0.0f), Vec2(800, 80), palette::kWhite);
  MakeImage(*screen, "Bar Back", sprites::kPill, palette::kBarBack, Vec2(0.5f, 0.3f), Vec2(0.0f), Vec2(720, 56));
  // Same anchor and size as the back, and made after it so it is drawn on top; at fillAmount 0
  // only the back shows.
  engine::Image* fill =
      MakeImage(*screen, "Bar Fill", sprites::kPill, palette::kAccent, Vec2(0.5f, 0.3f), Vec2(0.0f), Vec2(720, 56));
  fill->fillAmount = 0.0f;

  auto* loader = scene.CreateObject("Scene Loader")->AddComponent<game::SceneLoader>();
  loader->canvasGroup = group;
  loader->loadingSlider = fill;
}

}  // namespace content
