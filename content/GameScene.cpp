#include "content/BodyFraming.h"
#include "content/ChestRoomContent.h"
#include "content/KeySlotsContent.h"
#include "content/LevelCompletePanelContent.h"
#include "content/Layers.h"
#include "content/Levels.h"
#include "content/NameTagLayout.h"
#include "game/screens/NameTag.h"
#include "content/NameTags.h"
#include "content/RivalFade.h"
#include "content/Runners.h"
#include "content/Skins.h"
#include "content/Palette.h"
#include "content/PauseScreens.h"
#include "content/Scenes.h"
#include "content/UiKit.h"
#include "game/checks/ContentCheck.h"
#include "game/course/LevelSlider.h"
#include "game/flow/CoinManager.h"
#include "game/flow/FileManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PanelManager.h"
#include "game/flow/TapticManager.h"
#include "game/screens/BonusBadge.h"
#include "game/screens/GameOverPanel.h"
#include "game/screens/HomePanel.h"
#include "game/screens/HUDPanel.h"
#include "game/screens/OvertakeCallout.h"
#include "game/screens/PausePanel.h"
#include "game/screens/SettingsPanel.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Scene.h"
#include "platform/math/Rotation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {

// What BuildCameras hands back, so that the shot can be aimed once the runners exist and be passed
// on to the HUD.
struct Cameras {
  engine::VirtualCamera* virtualCamera;
};

// Two objects share the work: the main camera renders and carries the CameraBrain, while the
// virtual camera describes the shot. The shot has no target yet, because the runners are built
// afterwards; BuildGameScene fills in the follow and look-at fields.
Cameras BuildCameras(engine::Scene& scene) {
  GameObject* cameraObject = scene.CreateObject("Main Camera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->clearColor = palette::kSky;
  camera->skyColor = palette::kSky;
  cameraObject->AddComponent<engine::CameraBrain>();

  GameObject* shot = scene.CreateObject("Virtual Camera");
  // A starting pose for the time before there is a target: 7 up, 9 back, pitched by 25 degrees.
  // The follow settings in BuildGameScene describe the shot used in a race, so tune the view
  // there.
  shot->GetTransform().SetPositionAndRotation(Vec3(0, 7, -9), engine::EulerRotation(Vec3(25, 0, 0)));
  auto* virtualCamera = shot->AddComponent<engine::VirtualCamera>();
  virtualCamera->damping = Vec3(0.3f);
  auto* noise = shot->AddComponent<engine::CameraNoise>();
  noise->amplitudeGain = 0.0f;  // the red flash raises it for a moment
  return {virtualCamera};
}

// The home panel fades out over a second when play is tapped; it is opaque whenever shown.
void AddHomeFade(GameObject& panel, engine::CanvasGroup* group) {
  // Both clips keep a copy of setAlpha, and through it this Ref, for as long as the animator holds
  // them.
  Ref<engine::CanvasGroup> g(group);
  auto setAlpha = [g](float a) {
    if (engine::CanvasGroup* cg = g.Get()) cg->alpha = a;
  };
  auto* animator = panel.AddComponent<engine::Animator>();
  // One key at time 0 and no length: the state just sets alpha to 1. It is needed because FadeOut
  // ends with alpha at 0, and the panel would otherwise stay invisible the next time it is shown.
  engine::AnimationClip idle(0.0f, false);
  idle.AddFloatTrack(setAlpha, {{0.0f, 1.0f}});
  engine::AnimationClip fade(1.0f, false);
  fade.AddFloatTrack(setAlpha, {{0.0f, 1.0f}, {1.0f, 0.0f}});
  animator->AddState("Idle", std::move(idle));
  animator->AddState("FadeOut", std::move(fade));
}

const engine::Vec4 kSettingsBlue{0.22f, 0.52f, 0.95f, 1.0f};

GameObject* BuildHomePanel(GameObject& canvas, GameObject*& settingsButton) {
  GameObject* panel = MakeStretched(canvas, "Home Panel");
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* home = panel->AddComponent<game::HomePanel>();
  AddHomeFade(*panel, group);

  engine::Text* title =
      MakeText(*panel, "Title", "Limb Rush", 170, Vec2(0.5f, 0.74f), Vec2(0.0f), Vec2(1000, 240), palette::kWhite);
  title->GetGameObject().SetActive(false);
  home->title = &title->GetGameObject();

  Ref<game::HomePanel> homeRef(home);
  engine::Button* play = MakeButton(*panel, "Play Button", "PLAY", palette::kPlay, Vec2(0.5f, 0.2f), Vec2(0.0f),
                                    Vec2(560, 190), [homeRef] {
                                      if (game::HomePanel* h = homeRef.Get()) h->Play();
                                    });
  play->mainButton = true;
  play->GetGameObject().SetActive(false);
  FollowSkin(*play->GetComponent<engine::Image>(), game::SpriteType::PlayButton);
  FollowSkin(*play->GetGameObject().GetChild(0)->GetComponent<engine::Text>());
  BuildSkinChooser(*panel, Vec2(0.5f, 0.07f), Vec2(0.0f));
  home->button = &play->GetGameObject();
  // The keys toward the chest room, so the room is something to play for.
  MakeKeySlots(*panel, Vec2(0.5f, 0.36f), Vec2(0.0f));
  // Its action is bound once the settings screen exists.
  settingsButton = &MakeButton(*panel, "Home Settings Button", "SETTINGS", kSettingsBlue, Vec2(1.0f, 1.0f), Vec2(-205, -105),
                               Vec2(350, 120), nullptr)
                        ->GetGameObject();
  return panel;
}

// The way to the finish: a dark pill with the player's progress filling it from the left.
void BuildProgressBar(GameObject& hud, GameObject* player) {
  GameObject* bar = MakeElement(hud, "Progress Bar", Vec2(0.5f, 1.0f), Vec2(0, -205), Vec2(600, 44));
  bar->AddComponent<engine::Image>(sprites::kPill, palette::kBarBack);
  engine::Image* fill = MakeImage(*bar, "Progress Fill", sprites::kPill, palette::kAccent, Vec2(0.5f), Vec2(0.0f), Vec2(600, 44));
  // The fill has the same 600 by 44 size as the bar, so the amount reads directly as progress: 0
  // is empty, 0.25 covers about 150 units, 1 covers it all.
  fill->fillAmount = 0.0f;
  // The slider's target stays unset here, since the finish line is made only when a level
  // assembles its road. FinishMarker sets it then, and finds the slider by its type.
  auto* slider = hud.AddComponent<game::LevelSlider>();
  slider->player = player;
  slider->fill = fill;
}

// "+N" under the coin total: the coins of this run, which the level-complete screen banks.
engine::Text* BuildRunCoins(GameObject& hud) {
  GameObject& pill = MakeImage(hud, "Run Coin Badge", sprites::kPill, palette::kShade, Vec2(1.0f, 1.0f),
                               Vec2(-125, -225), Vec2(170, 80))
                         ->GetGameObject();
  return MakeText(pill, "Run Coin Text", "+0", 54, Vec2(0.5f), Vec2(0.0f), Vec2(150, 70), palette::kAccent);
}

// The call-out when the player passes a rival; hidden until then.
game::OvertakeCallout* BuildOvertakeCallout(GameObject& hud) {
  engine::Text* text =
      MakeText(hud, "Overtake Callout", "OVERTAKE!", 110, Vec2(0.5f, 0.30f), Vec2(0.0f), Vec2(800, 140), palette::kAccent);
  auto* callout = text->GetGameObject().AddComponent<game::OvertakeCallout>();
  callout->text = text;
  text->GetGameObject().SetActive(false);
  return callout;
}

// "BONUS" under the placement while a bonus level runs.
void BuildBonusBadge(GameObject& hud) {
  GameObject* badge = MakeElement(hud, "Bonus Badge", Vec2(0.5f, 1.0f), Vec2(0, -465), Vec2(330, 100));
  badge->AddComponent<engine::Image>(sprites::kPill, palette::kDanger);
  MakeText(*badge, "Bonus Badge Text", "BONUS", 66, Vec2(0.5f), Vec2(0.0f), Vec2(320, 90), palette::kWhite);
  badge->SetActive(false);
  // The component sits on the HUD rather than on the badge, so that switching the badge off does
  // not switch off what controls it.
  hud.AddComponent<game::BonusBadge>()->badge = badge;
}

GameObject* BuildHudPanel(GameObject& canvas, engine::VirtualCamera* virtualCamera, GameObject* player) {
  GameObject* panel = MakeStretched(canvas, "HUD Panel");
  auto* hud = panel->AddComponent<game::HUDPanel>();

  engine::Image* redScreen =
      MakeImage(*panel, "Red Screen", "", palette::kRedFlash, Vec2(0.5f), Vec2(0.0f), Vec2(1080, 1920));
  redScreen->GetGameObject().GetComponent<engine::RectTransform>()->Stretch();
  AsOverlay(redScreen);  // the hurt flash covers the whole HUD for a moment
  redScreen->GetGameObject().SetActive(false);
  hud->redScreen = &redScreen->GetGameObject();

  // Each pill holds its own label and icon, so nothing else can be laid over them unseen.
  engine::Image* levelBadge =
      MakeImage(*panel, "Level Badge", sprites::kPill, palette::kShade, Vec2(0.5f, 1.0f), Vec2(0, -110), Vec2(420, 110));
  hud->currentLevelText = MakeText(levelBadge->GetGameObject(), "Level Text", "LEVEL 1", 64, Vec2(0.5f), Vec2(0.0f),
                                   Vec2(400, 100), palette::kWhite);
  hud->nextLevelText =
      MakeText(*panel, "Next Level Text", "2", 44, Vec2(1.0f, 1.0f), Vec2(-100, -250), Vec2(140, 70), palette::kWhite);
  hud->nextLevelText->GetGameObject().SetActive(false);

  GameObject& coinBadge =
      MakeImage(*panel, "Coin Badge", sprites::kPill, palette::kShade, Vec2(1.0f, 1.0f), Vec2(-170, -110), Vec2(260, 100))
          ->GetGameObject();
  FollowSkin(*MakeImage(coinBadge, "Coin Icon", sprites::kCircle, palette::kAccent, Vec2(0.5f), Vec2(-80, 0), Vec2(70, 70)),
             game::SpriteType::Coin);
  hud->coinText = MakeText(coinBadge, "Coin Text", "0", 60, Vec2(0.5f), Vec2(40, 0), Vec2(160, 90), palette::kWhite);
  hud->runCoinText = BuildRunCoins(*panel);

  hud->goText = MakeText(*panel, "Go Text", "3", 260, Vec2(0.5f, 0.62f), Vec2(0.0f), Vec2(900, 320), palette::kWhite);
  hud->placementText =
      MakeText(*panel, "Placement Text", "1st", 130, Vec2(0.5f, 1.0f), Vec2(0, -320), Vec2(500, 170), palette::kWhite);
  hud->placementText->GetGameObject().SetActive(false);

  engine::Text* tip =
      MakeText(*panel, "Tip", "Drag to steer", 70, Vec2(0.5f, 0.16f), Vec2(0.0f), Vec2(900, 110), palette::kWhite);
  hud->tip = &tip->GetGameObject();
  hud->overtakeCallout = BuildOvertakeCallout(*panel);
  hud->virtualCamera = virtualCamera;
  BuildProgressBar(*panel, player);
  BuildBonusBadge(*panel);

  // The pause button; the pause itself lives on the HUD, which is shown whenever a race is on.
  auto* pause = panel->AddComponent<game::PausePanel>();
  engine::Ref<game::PausePanel> pauseRef(pause);
  GameObject* button = MakeElement(*panel, "Pause Button", Vec2(0.0f, 1.0f), Vec2(115, -110), Vec2(140, 140));
  button->AddComponent<engine::Image>(panelsprites::kRound, palette::kShade);
  button->AddComponent<engine::Button>()->AddClickAction([pauseRef] {
    if (game::PausePanel* p = pauseRef.Get()) p->Pause();
  });
  MakeText(*button, "Pause Button Label", "II", 64, Vec2(0.5f), Vec2(0.0f), Vec2(120, 110), palette::kWhite);
  return panel;
}

GameObject* BuildGameOverPanel(GameObject& canvas) {
  GameObject* panel = MakeStretched(canvas, "Game Over Panel");
  auto* gameOver = panel->AddComponent<game::GameOverPanel>();
  MakeBackdrop(*panel, "Shade", palette::kShade);
  engine::Text* message =
      MakeText(*panel, "Try Again Text", "TRY AGAIN", 150, Vec2(0.5f, 0.74f), Vec2(0.0f), Vec2(1000, 220), palette::kWhite);
  // Why, and what went with the run, revealed with the message; all of it above the runner, who
  // stays in the middle of the picture.
  gameOver->reasonText = MakeText(message->GetGameObject(), "Reason Text", "", 72, Vec2(0.5f), Vec2(0, -170),
                                  Vec2(1000, 100), palette::kWhite);
  gameOver->lostText = MakeText(message->GetGameObject(), "Lost Coins Text", "", 60, Vec2(0.5f), Vec2(0, -270),
                                Vec2(1000, 90), palette::kAccent);
  message->GetGameObject().SetActive(false);
  gameOver->tryAgainText = &message->GetGameObject();
  Ref<game::GameOverPanel> ref(gameOver);
  engine::Button* replay = MakeButton(*panel, "Replay Button", "REPLAY", palette::kPlay, Vec2(0.5f, 0.25f),
                                      Vec2(0.0f), Vec2(560, 190), [ref] {
                                        if (game::GameOverPanel* p = ref.Get()) p->Replay();
                                      });
  replay->mainButton = true;
  replay->GetGameObject().SetActive(false);
  gameOver->replayButton = &replay->GetGameObject();
  return panel;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  layers::Configure();
  game::ContentCheck::CheckLevelsAsTheyLoad();
  game::SettingsPanel::ApplySound();  // a read of the store, never a write
  GameObject* managers = scene.CreateObject("GameManager");
  managers->AddComponent<game::GameManager>();
  auto* panels = managers->AddComponent<game::PanelManager>();
  auto* levels = managers->AddComponent<game::LevelManager>();
  managers->AddComponent<game::CoinManager>();
  managers->AddComponent<game::TapticManager>();
  managers->AddComponent<game::FileManager>();
  levels->levels = NormalLevels();
  levels->bonusLevels = BonusLevels();
  levels->hasBonusLevel = true;
  levels->bonusLevelStep = 3;
  // After the last level, play on at random among the later, harder ones.
  levels->randomIndex = 4;

  Cameras cameras = BuildCameras(scene);
  AddSkinManager(scene);
  const RaceRunners runners = BuildRunners(scene, 4);
  // The tags float clear of the leader's crown.
  GameObject* sight = scene.CreateObject("Player In Sight");
  auto* tags = sight->AddComponent<NameTagLayout>();
  tags->player = runners.player;
  for (engine::GameObject* rival : runners.rivals) tags->tags.emplace_back(AddNameTag(*rival, 2.7f));
  auto* fade = sight->AddComponent<RivalFade>();
  fade->player = runners.player;
  for (GameObject* rival : runners.rivals) fade->rivals.emplace_back(rival);
  // High and close behind the player, looking down past it at the road ahead: a rival just
  // behind stays below the player on the screen instead of coming between them, the player
  // stays large in the lower part of the screen, and the road ahead fills the rest.
  GameObject* focus = scene.CreateObject("Camera Focus", runners.player);
  focus->GetTransform().SetLocalPosition(Vec3(0, 1.2f, 3.5f));
  cameras.virtualCamera->followTarget = runners.player;
  cameras.virtualCamera->offsetSpace = engine::VirtualCamera::OffsetSpace::TargetYaw;
  auto* framing = cameras.virtualCamera->GetGameObject().AddComponent<BodyFraming>();
  framing->player = runners.player;
  cameras.virtualCamera->followOffset = framing->offset;
  cameras.virtualCamera->lookAtTarget = focus;

  GameObject* canvas = scene.CreateObject("Canvas");
  engine::AddCanvas(*canvas);
  RegisterPanelSprites();
  GameObject* settingsButton = nullptr;
  GameObject* home = BuildHomePanel(*canvas, settingsButton);
  GameObject* hud = BuildHudPanel(*canvas, cameras.virtualCamera, runners.player);
  // The level-complete screen stores the level (LevelManager::SaveLevel) with its coins and key.
  GameObject* levelComplete = BuildLevelCompletePanel(*canvas);
  GameObject* gameOver = BuildGameOverPanel(*canvas);
  GameObject* chest = BuildChestRoom(*canvas);
  // Over everything else: the pause screen, and the two screens it opens.
  auto* pause = hud->GetComponent<game::PausePanel>();
  GameObject* pauseScreen = BuildPauseScreen(*canvas, *pause);
  GameObject* skins = BuildSkinsPanel(*canvas);
  GameObject* settings = BuildSettingsPanel(*canvas);
  OpenFromPause(*pauseScreen, *skins, *settings);
  pause->pauseScreen = pauseScreen;
  pause->overlays = {skins, settings};
  engine::Ref<GameObject> settingsRef(settings);
  settingsButton->GetComponent<engine::Button>()->AddClickAction([settingsRef] {
    if (GameObject* s = settingsRef.Get()) s->SetActive(true);
  });
  for (GameObject* hidden : {hud, levelComplete, gameOver, chest, pauseScreen, skins, settings}) hidden->SetActive(false);

  panels->homePanel = home;
  panels->hudPanel = hud;
  panels->levelCompletePanel = levelComplete;
  panels->gameOverPanel = gameOver;
  panels->chestPanel = chest;
}

}  // namespace content
