/*
 * Builds the playground scene in code: the ground, the camera, three steerable rigs, the effects
 * and the buttons that drive them. Rigs are made before their buttons, because each button's
 * action keeps a Ref to the controller it changes. The actions share one PlaygroundUi, which keeps
 * the chosen mode, shows that mode's rig and controls, hides the others and writes the status
 * line. A tap on a pattern button sets the controller first and then reports the choice through
 * Detail. Refs are looked up again on each tap, so an action whose target is gone does nothing.
 */
#include "content/Playground.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Joystick.h"
#include "content/NameTags.h"
#include "content/Palette.h"
#include "content/StandInRunner.h"
#include "content/UiKit.h"
#include "game/feedback/CameraShake.h"
#include "game/feedback/ParticleManager.h"
#include "game/feedback/Rotation.h"
#include "game/feedback/CloudLayer.h"
#include "game/feedback/SlowmoToggler.h"
#include "game/flow/GameManager.h"
#include "game/input/ControllerFollowFinger.h"
#include "game/input/ControllerFollowFingerRotate.h"
#include "game/input/ControllerJoystickSmooth.h"
#include "game/input/SwipeDetector.h"
#include "game/input/SwipeLogger.h"
#include "game/screens/NameTag.h"
#include "game/screens/RandomName.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/PrimitiveObject.h"
#include "platform/math/Rotation.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DynamicJoystick.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using game::ControllerDirection;
namespace names = playground;

namespace {

// One colour for each steered object, so the rigs are told apart at a glance; the posts, the pivot
// and the mover's nose share the marker's white.
const Vec4 kFollowerColor{0.20f, 0.50f, 0.95f, 1.0f};
const Vec4 kRotatorColor{1.0f, 0.55f, 0.15f, 1.0f};
const Vec4 kMoverColor{0.62f, 0.35f, 0.85f, 1.0f};
const Vec4 kMarkerColor{0.95f, 0.95f, 0.95f, 1.0f};

// Position and scale are local to the parent, so a part hung under a scaled shape is scaled with
// it. The renderer is used unchecked: CreatePrimitive has to give each primitive a MeshRenderer.
GameObject* Shape(engine::Scene& scene, engine::PrimitiveType type, std::string name, GameObject* parent, Vec3 position,
                  Vec3 scale, Vec4 color, bool castsShadow = false) {
  GameObject* o = engine::CreatePrimitive(scene, type, std::move(name), parent);
  o->GetTransform().SetLocalPosition(position);
  o->GetTransform().SetLocalScale(scale);
  auto* renderer = o->GetComponent<engine::MeshRenderer>();
  renderer->SetMaterial(engine::Material::Create(color));
  renderer->SetCastsBlobShadow(castsShadow);
  return o;
}

// The ground, a road strip as wide as the finger-follow controller's out bounds, and posts at
// the joystick's bounds of travel.
void BuildGround(engine::Scene& scene) {
  // The parent stays unmoved and unscaled, so the local positions below are also world positions.
  GameObject* ground = scene.CreateObject("Ground");
  Shape(scene, engine::PrimitiveType::Plane, "Grass", ground, Vec3(0.0f), Vec3(3.0f, 1.0f, 3.0f), palette::kGrass);
  // Centred at 0.01 and 0.02 thick, the road has its underside on the grass and its top just over
  // it; two faces at the same height would flicker.
  Shape(scene, engine::PrimitiveType::Box, "Road", ground, Vec3(0.0f, 0.01f, 0.0f), Vec3(5.0f, 0.02f, 30.0f), palette::kRoad);
  // The two loops give the four corners, from (-5, -5) to (5, 5), well outside the road's edges at
  // -2.5 and 2.5.
  for (float x : {-5.0f, 5.0f})
    for (float z : {-5.0f, 5.0f})
      Shape(scene, engine::PrimitiveType::Cylinder, "Post", ground, Vec3(x, 0.3f, z), Vec3(0.2f, 0.3f, 0.2f), kMarkerColor);
}

// A rig object the camera brain moves to the shot's pose, with the camera on an offset node
// under it: the shake moves only the node, so the camera comes back exactly.
game::CameraShake* BuildCamera(engine::Scene& scene) {
  // Holds the pose the brain aims for. From the eye to the point looked at is (0, -15, 14), so the
  // view tilts down by about 47 degrees. The spinner's label depends on this eye too.
  GameObject* shot = scene.CreateObject("Playground Shot");
  const Vec3 eye(0.0f, 15.0f, -12.5f);
  shot->GetTransform().SetPositionAndRotation(eye, engine::FacingRotation(Vec3(0.0f, 0.0f, 1.5f) - eye));
  shot->AddComponent<engine::VirtualCamera>();

  GameObject* rig = scene.CreateObject("Camera Rig");
  // The rig starts in the shot's pose, so the view is already right before the brain first moves
  // it.
  rig->GetTransform().SetPositionAndRotation(shot->GetTransform().Position(), shot->GetTransform().Rotation());
  rig->AddComponent<engine::CameraBrain>();
  GameObject* camera = scene.CreateObject(names::kCamera, rig);
  camera->AddComponent<engine::Camera>()->fieldOfView = 60.0f;
  return camera->AddComponent<game::CameraShake>();
}

// Returns the rig, not the controller: the scene builder finds the controller among the rig's
// children. The holder and the follower are siblings, so moving the follower leaves the holder
// where it is.
GameObject* BuildFollowRig(engine::Scene& scene) {
  GameObject* rig = scene.CreateObject(names::kFollowRig);
  // The holder at the follower's height, so the indicator's range lies in the follower's plane.
  const Vec3 standing(0.0f, 0.8f, 0.0f);
  scene.CreateObject("HolderPlayer", rig)->GetTransform().SetLocalPosition(standing);
  GameObject* follower =
      Shape(scene, engine::PrimitiveType::Capsule, names::kFollower, rig, standing, Vec3(0.8f), kFollowerColor, true);
  auto* controller = follower->AddComponent<game::ControllerFollowFinger>();
  auto* runner = follower->AddComponent<StandInRunner>();
  controller->player = runner;
  controller->isHolder = controller->CreateHolder(true, "Create Holder");
  game::NameTag* tag = AddNameTag(*follower, 2.0f);
  // Hung under the name tag's object, half a unit below it, so it moves along with the tag. It
  // starts empty and is handed to the runner.
  GameObject* out = scene.CreateObject("Out Label", &tag->GetGameObject());
  out->GetTransform().SetLocalPosition(Vec3(0.0f, -0.5f, 0.0f));
  auto* outLabel = out->AddComponent<engine::WorldTextLabel>("", 0.45f);
  outLabel->color = palette::kDanger;
  runner->outLabel = outLabel;
  return rig;
}

// The pivot and the rotator both start at the rig's origin, so the 0.3 marker is hidden inside the
// 0.9 sphere until the rotator moves away. They are siblings: the controller knows the pivot only
// through `center`.
GameObject* BuildRotateRig(engine::Scene& scene) {
  GameObject* rig = scene.CreateObject(names::kRotateRig);
  // An unscaled object of its own, with the marker as a child, so the marker's size never affects
  // the pivot.
  GameObject* pivot = scene.CreateObject(names::kRotatePivot, rig);
  Shape(scene, engine::PrimitiveType::Sphere, "Pivot Marker", pivot, Vec3(0.0f), Vec3(0.3f), kMarkerColor);
  GameObject* rotator = Shape(scene, engine::PrimitiveType::Sphere, names::kRotator, rig, Vec3(0.0f), Vec3(0.9f), kRotatorColor, true);
  rotator->AddComponent<game::ControllerFollowFingerRotate>()->center = pivot;
  AddNameTag(*rotator, 1.4f);
  return rig;
}

// The joystick must exist already, as the mover's controller takes it here. The box is 1 high with
// its centre at 0.5, so it stands on the ground. The nose spans z 0.45 to 0.75 and so sticks out
// 0.25 beyond the face at 0.5.
GameObject* BuildJoystickRig(engine::Scene& scene, engine::DynamicJoystick* joystick) {
  GameObject* rig = scene.CreateObject(names::kJoystickRig);
  GameObject* mover = Shape(scene, engine::PrimitiveType::Box, names::kMover, rig, Vec3(0.0f, 0.5f, 0.0f), Vec3(1.0f), kMoverColor, true);
  mover->AddComponent<game::ControllerJoystickSmooth>()->joystick = joystick;
  // A nose, so the way it faces shows.
  Shape(scene, engine::PrimitiveType::Box, "Nose", mover, Vec3(0.0f, 0.1f, 0.6f), Vec3(0.3f, 0.3f, 0.3f), kMarkerColor);
  AddNameTag(*mover, 1.8f);
  return rig;
}

// A spinning top and a ring of clouds that keeps over whatever is being steered.
game::CloudLayer* BuildEffects(engine::Scene& scene) {
  GameObject* effects = scene.CreateObject("Effects");
  effects->AddComponent<game::ParticleManager>();

  // The label below is the spinner's sibling, not its child, or it would turn and scale with it.
  GameObject* top = Shape(scene, engine::PrimitiveType::Box, "Spinner", effects, Vec3(5.5f, 1.2f, 7.0f), Vec3(1.2f),
                          palette::kAccent, true);
  auto* spin = top->AddComponent<game::Rotation>();
  spin->y = true;
  spin->x = true;
  spin->speed = 60;
  GameObject* label = scene.CreateObject("Spinner Label", effects);
  // The vector runs from the label to the camera's eye: (0, 15, -12.5) minus (5.5, 2.8, 7) is
  // (-5.5, 12.2, -19.5). Moving the shot in BuildCamera or this label means working it out again.
  label->GetTransform().SetPositionAndRotation(Vec3(5.5f, 2.8f, 7.0f), engine::FacingRotation(Vec3(-5.5f, 12.2f, -19.5f)));
  auto* name = label->AddComponent<game::RandomName>();
  name->names = {"Wheee", "Round and round", "Spinny", "Top"};
  name->nameText = label->AddComponent<engine::WorldTextLabel>("", 0.45f);

  GameObject* clouds = scene.CreateObject("Clouds");
  // Low on the horizon, round the edge of the grass, so they never hide what is being steered.
  for (int i = 0; i < 8; ++i) {
    // Eight steps of 45 degrees close the circle of radius 14: cloud 0 stands at x 14, z 0 and
    // cloud 2 at x 0, z 14.
    const float a = glm::radians(45.0f * static_cast<float>(i));
    Shape(scene, engine::PrimitiveType::Box, "Cloud", clouds, Vec3(14.0f * std::cos(a), 1.5f, 14.0f * std::sin(a)),
          Vec3(3.0f, 0.9f, 1.6f), Vec4(1.0f, 1.0f, 1.0f, 0.85f));
  }
  // The layer sits on the clouds' parent, so the ring can be moved as one. Its player is not set
  // here; Select sets it for the mode in use.
  auto* scs = clouds->AddComponent<game::CloudLayer>();
  scs->cloudsSpeed = 12.0f;
  return scs;
}

// What the selector buttons switch between: one controller's rig and buttons at a time.
struct Mode {
  Ref<GameObject> rig;
  Ref<GameObject> controls;
  // The moving object inside the rig, given to the cloud layer; the rig itself would be the wrong
  // one to follow, as its children move under it.
  Ref<GameObject> steered;
  std::string title;
};

// The state behind the buttons. Select and Detail change it and both end in Show, which writes the
// whole status line anew. `modes` has to be filled before any of them runs, because `current`
// indexes it unchecked.
struct PlaygroundUi {
  std::vector<Mode> modes;
  Ref<engine::Text> status;
  Ref<game::CloudLayer> clouds;
  // The last pattern picked in this mode; empty until one is picked.
  std::string detail;
  size_t current = 0;

  // `index` must be below modes.size(). The loop switches every mode, not just the old and the new
  // one, so it also puts right the first state, in which all rigs are active. The detail is
  // cleared because it belonged to the mode just left; the controllers' own settings are not
  // touched here.
  void Select(size_t index) {
    current = index;
    for (size_t i = 0; i < modes.size(); ++i) {
      if (GameObject* rig = modes[i].rig.Get()) rig->SetActive(i == index);
      if (GameObject* controls = modes[i].controls.Get()) controls->SetActive(i == index);
    }
    if (game::CloudLayer* scs = clouds.Get()) scs->player = modes[index].steered;
    detail.clear();
    Show();
  }
  void Detail(std::string text) {
    detail = std::move(text);
    Show();
  }
  // With the title "FOLLOW FINGER: drag" and the detail "sideways" the line reads "FOLLOW FINGER:
  // drag  sideways"; without a detail it is the title alone, with no trailing spaces.
  void Show() {
    if (engine::Text* t = status.Get()) t->text = modes[current].title + (detail.empty() ? "" : "  " + detail);
  }
};

using Action = std::function<void()>;

// A row of buttons across the top, `fromTop` reference pixels down; each is named its prefix,
// its label and " Button".
GameObject* ButtonRow(GameObject& parent, std::string name, const std::string& prefix, float fromTop,
                      const std::vector<std::pair<std::string, Action>>& buttons, float width, Vec4 color) {
  // One element holds the whole row, so switching it off hides all its buttons together.
  GameObject* row = MakeStretched(parent, std::move(name));
  const float gap = 24.0f;
  // Each button brings a gap, and the one after the last is taken off again: four buttons of 190
  // give 4 * 214 - 24 = 832.
  const float total = static_cast<float>(buttons.size()) * (width + gap) - gap;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Centres the row on the anchor: with that total of 832 the buttons' x are -321, -107, 107 and
    // 321.
    const float x = -total / 2 + width / 2 + static_cast<float>(i) * (width + gap);
    // The anchor is the middle of the top edge and y grows upward, so the distance down is
    // negated.
    MakeButton(*row, prefix + buttons[i].first + " Button", buttons[i].first, color, Vec2(0.5f, 1.0f), Vec2(x, -fromTop),
               Vec2(width, 110.0f), buttons[i].second);
  }
  return row;
}

// There is no default case, so a compiler can warn when a direction is added without a name; until
// then such a value gives an empty text.
std::string DirectionName(ControllerDirection d) {
  switch (d) {
    case ControllerDirection::Horizontal: return "sideways";
    case ControllerDirection::Vertical: return "forward and back";
    case ControllerDirection::Both: return "free";
    case ControllerDirection::Line: return "four ways";
  }
  return "";
}

}  // namespace

// The order matters: the canvas and the joystick come before the joystick's rig, the rigs before
// the buttons that steer them, and the modes before the first Select. A store that is already in
// memory is kept.
void BuildPlaygroundScene(engine::Scene& scene) {
  // Nothing tried here may reach the player's progress: play on a store of our own.
  if (!engine::TheStorage().IsInMemory()) engine::Engine::Get().SetService<engine::Storage>(std::make_shared<engine::Storage>());

  // A game manager without levels, in Play from the start, for the controllers that ask it.
  GameObject* managers = scene.CreateObject("GameManager");
  managers->AddComponent<game::GameManager>()->gameState = game::GameState::Play;
  GameObject* swipes = scene.CreateObject("Swipes");
  swipes->AddComponent<game::SwipeDetector>();
  swipes->AddComponent<game::SwipeLogger>();
  auto* slowmo = managers->AddComponent<game::SlowmoToggler>();

  game::CameraShake* shake = BuildCamera(scene);
  BuildGround(scene);
  game::CloudLayer* clouds = BuildEffects(scene);

  GameObject* canvas = scene.CreateObject("Canvas");
  engine::AddCanvas(*canvas);
  // The joystick lies under the buttons, so a tap on a button never moves it.
  GameObject* joystickControls = MakeStretched(*canvas, "Joystick Controls");
  // Its parent is the joystick mode's controls, so Select hides the joystick together with its
  // pattern buttons.
  engine::DynamicJoystick* joystick = MakeJoystick(*joystickControls, names::kJoystick, Vec2(0.0f, 0.12f), Vec2(1.0f, 0.80f));

  GameObject* followRig = BuildFollowRig(scene);
  GameObject* rotateRig = BuildRotateRig(scene);
  GameObject* joystickRig = BuildJoystickRig(scene, joystick);

  // Shared, because the buttons outlive this function. Their actions copy the pointer and not the
  // state, so they see the modes filled in further down.
  auto ui = std::make_shared<PlaygroundUi>();
  ui->clouds = clouds;
  ui->status = MakeText(*canvas, names::kStatus, "", 48, Vec2(0.5f, 1.0f), Vec2(0.0f, -390.0f), Vec2(1040.0f, 70.0f),
                        palette::kWhite);

  // The controllers are looked up while every rig is still active; Select comes last.
  Ref<game::ControllerFollowFinger> follow(followRig->GetComponentInChildren<game::ControllerFollowFinger>());
  // The outer call fixes the pattern and returns the action that a tap runs. Each action has its
  // own copies of `d` and `round`.
  auto followMode = [ui, follow](ControllerDirection d, bool round) {
    return [ui, follow, d, round] {
      if (game::ControllerFollowFinger* c = follow.Get()) {
        c->movementType = d;
        // The range is set on every tap, so BOTH after ROUND goes back to the rectangle although
        // the direction stays the same.
        c->rangeType = round ? game::ControllerFollowFinger::RangeType::ROUND : game::ControllerFollowFinger::RangeType::RECTANGLE;
        ui->Detail(DirectionName(d) + (round ? ", round range" : ""));
      }
    };
  };
  // The prefix keeps the names apart: the joystick's row has an H, a V and a BOTH as well.
  GameObject* followControls = ButtonRow(*canvas, "Follow Controls", "Follow ", 250.0f,
                                         {{"H", followMode(ControllerDirection::Horizontal, false)},
                                          {"V", followMode(ControllerDirection::Vertical, false)},
                                          {"BOTH", followMode(ControllerDirection::Both, false)},
                                          {"ROUND", followMode(ControllerDirection::Both, true)}},
                                         190.0f, palette::kAccent);

  Ref<game::ControllerFollowFingerRotate> rotate(rotateRig->GetComponentInChildren<game::ControllerFollowFingerRotate>());
  // Takes the controller's method itself, so one helper serves all five buttons.
  auto rotateMode = [ui, rotate](void (game::ControllerFollowFingerRotate::*op)()) {
    return [ui, rotate, op] {
      if (game::ControllerFollowFingerRotate* c = rotate.Get()) {
        (c->*op)();
        // Read back after the call, so the text shows the plane and the sense together, although a
        // tap changes only one of them.
        ui->Detail(c->NameType() + " " + c->Sense());
      }
    };
  };
  GameObject* rotateControls = ButtonRow(*canvas, "Rotate Controls", "Rotate ", 250.0f,
                                         {{"Z", rotateMode(&game::ControllerFollowFingerRotate::RotateZ)},
                                          {"X", rotateMode(&game::ControllerFollowFingerRotate::RotateX)},
                                          {"Y", rotateMode(&game::ControllerFollowFingerRotate::RotateY)},
                                          {"CCW", rotateMode(&game::ControllerFollowFingerRotate::CCW)},
                                          {"CW", rotateMode(&game::ControllerFollowFingerRotate::CW)}},
                                         170.0f, palette::kAccent);

  Ref<game::ControllerJoystickSmooth> smooth(joystickRig->GetComponentInChildren<game::ControllerJoystickSmooth>());
  auto joystickMode = [ui, smooth](ControllerDirection d) {
    return [ui, smooth, d] {
      if (game::ControllerJoystickSmooth* c = smooth.Get()) {
        c->controllerDirection = d;
        ui->Detail(DirectionName(d));
      }
    };
  };
  // A child of the joystick's controls and made after the joystick, so it is hidden with it and
  // lies over it.
  ButtonRow(*joystickControls, "Joystick Patterns", "Joystick ", 250.0f,
                                          {{"H", joystickMode(ControllerDirection::Horizontal)},
                                           {"V", joystickMode(ControllerDirection::Vertical)},
                                           {"BOTH", joystickMode(ControllerDirection::Both)},
                                           {"LINE", joystickMode(ControllerDirection::Line)}},
                                          190.0f, palette::kAccent);

  // The order is that of the indices the selector passes to Select. The arrows are unchecked: each
  // rig must carry its controller.
  ui->modes = {
      {followRig, followControls, &follow->GetGameObject(), "FOLLOW FINGER: drag"},
      {rotateRig, rotateControls, &rotate->GetGameObject(), "ROTATE: drag sideways"},
      {joystickRig, joystickControls, &smooth->GetGameObject(), "JOYSTICK: press and hold"},
  };
  // Placed on the canvas, outside every mode's controls, so Select never hides the way back. The
  // empty prefix gives names such as "FOLLOW Button".
  ButtonRow(*canvas, "Selector", "", 100.0f,
            {{"FOLLOW", [ui] { ui->Select(0); }}, {"ROTATE", [ui] { ui->Select(1); }}, {"JOYSTICK", [ui] { ui->Select(2); }}},
            320.0f, palette::kPlay);

  Ref<game::CameraShake> shakeRef(shake);
  Ref<game::SlowmoToggler> slowmoRef(slowmo);
  // The flag is on the heap so that every copy of the button's action flips the same one; a bool
  // captured by value would be a separate one in each copy.
  auto slow = std::make_shared<bool>(false);
  GameObject* effects = MakeStretched(*canvas, "Effect Buttons");
  MakeButton(*effects, "SHAKE Button", "SHAKE", palette::kDanger, Vec2(0.3f, 0.0f), Vec2(0.0f, 110.0f), Vec2(300.0f, 110.0f),
             [shakeRef] {
               if (game::CameraShake* s = shakeRef.Get()) s->ShakeCamera(0.6f, 0.25f);
             });
  MakeButton(*effects, "SLOWMO Button", "SLOWMO", palette::kDanger, Vec2(0.7f, 0.0f), Vec2(0.0f, 110.0f), Vec2(300.0f, 110.0f),
             [slowmoRef, slow] {
               *slow = !*slow;
               if (game::SlowmoToggler* s = slowmoRef.Get()) s->Slowmo(*slow);
             });

  // Has to come last: it needs the modes, the status text and the clouds, and it leaves only the
  // finger-follow rig active.
  ui->Select(0);
}

void RegisterPlayground(engine::SceneManager& scenes) {
  scenes.Register({kPlaygroundScene, kPlaygroundBuildIndex, BuildPlaygroundScene});
}

}  // namespace content
