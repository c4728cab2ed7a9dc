/*
 * Assembles the runners of a race out of scene objects and components, and wires the references
 * between them. One table of seven body parts drives the colliders, looks, rope points and health
 * entries, and also the shapes from which the shared moves are computed. BuildRunners first makes
 * the steering rig, then the player, then the rivals; each goes through the same body builder and
 * only afterwards receives its own controller. A game manager has to be among the scene's roots
 * before this runs, or no distance tracker is listed with it. Ropes and particle effects are
 * handed over as templates, to be made when they are needed.
 */
#include "content/Runners.h"

#include <array>

#include "content/Layers.h"
#include "content/RopeStrip.h"
#include "content/RunnerAnimation.h"
#include "content/RunnerMarkers.h"
#include "game/body/AnimationController.h"
#include "game/body/ColorChanger.h"
#include "game/body/Health.h"
#include "game/body/RopeRelease.h"
#include "game/body/RopePos.h"
#include "game/body/BodyPart.h"
#include "game/course/Distance.h"
#include "game/course/ObstacleRest.h"
#include "game/flow/GameManager.h"
#include "game/input/FollowFingerRotate.h"
#include "game/input/KeyboardSteering.h"
#include "game/movement/CeilingDetector.h"
#include "game/movement/GroundMover.h"
#include "game/movement/RunnerInput.h"
#include "game/movement/WalkerController.h"
#include "game/runners/EnemyController.h"
#include "game/runners/FlightBall.h"
#include "game/runners/PlayerController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rope/ParticleAttachment.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeCursor.h"
#include "platform/ui/WorldTextLabel.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using game::BodyParts;

namespace {

// One row of the body table. Positions and sizes are used both for the colliders and for the
// moves, so a change here shifts both together. The priority sets a part's place in the trimming
// order, from 7 for the first to go down to 1 for the last.
struct PartSpec {
  const char* name;
  BodyParts kind;
  int priority;
  Vec3 at;     // centre, local to the runner (feet at the origin)
  Vec3 size;   // of the part's box
};

// A trim takes the hands first, then the legs, the head, the torso and last the chest.
const std::array<PartSpec, 7> kParts{{
    {"RightHand", BodyParts::rightHand, 7, Vec3(0.55f, 1.15f, 0), Vec3(0.22f, 0.6f, 0.22f)},
    {"LeftHand", BodyParts::leftHand, 6, Vec3(-0.55f, 1.15f, 0), Vec3(0.22f, 0.6f, 0.22f)},
    {"RightLeg", BodyParts::rightLeg, 5, Vec3(0.18f, 0.35f, 0), Vec3(0.26f, 0.7f, 0.26f)},
    {"LeftLeg", BodyParts::leftLeg, 4, Vec3(-0.18f, 0.35f, 0), Vec3(0.26f, 0.7f, 0.26f)},
    {"Head", BodyParts::head, 3, Vec3(0, 1.8f, 0), Vec3(0.42f, 0.42f, 0.42f)},
    {"Torso", BodyParts::torso, 2, Vec3(0, 0.85f, 0), Vec3(0.5f, 0.35f, 0.32f)},
    {"Chest", BodyParts::chest, 1, Vec3(0, 1.3f, 0), Vec3(0.6f, 0.55f, 0.36f)},
}};

// Passes on only what the moves need, taken from the same table as the colliders, so the animated
// looks start out exactly where the parts sit.
std::vector<PartShape> BodyShapes() {
  std::vector<PartShape> shapes;
  for (const PartSpec& spec : kParts) shapes.push_back({spec.kind, spec.at, spec.size});
  return shapes;
}

// The rush of air past the player's runner in a flight: streaks from just ahead of it, blown
// back past its body.
engine::ParticleSystem* AddWind(engine::Scene& scene, GameObject& runner) {
  GameObject* wind = scene.CreateObject("Wind", &runner);
  // The emitter sits 1.6 units ahead at chest height. Streaks live 0.35 seconds at speeds of 6 to
  // 9, so they travel about 2.1 to 3.2 units backwards, which carries them past the body before
  // they fade.
  wind->GetTransform().SetLocalPosition(Vec3(0, 1.2f, 1.6f));
  wind->AddComponent<engine::ParticleRenderer>()->SetSharedMaterial(engine::Material::Create(Vec4(1.0f), "Wind"));
  auto* fx = wind->AddComponent<engine::ParticleSystem>();
  // Silent until something starts it, because the wind belongs to flights only.
  fx->playOnEnable = false;
  fx->loop = true;
  fx->rate = 40.0f;
  fx->lifetime = 0.35f;
  fx->direction = Vec3(0, 0, -1);
  fx->spread = 0.75f;
  fx->speedMin = 6.0f;
  fx->speedMax = 9.0f;
  fx->sizeStart = 0.1f;
  fx->sizeEnd = 0.03f;
  fx->colorStart = Vec4(1, 1, 1, 0.8f);
  fx->colorEnd = Vec4(1, 1, 1, 0.0f);
  return fx;
}

// The release component is added first and its two references are filled in as the attachment and
// the renderer come into being. The attachment starts with no target, so whoever makes a strand
// must give it one. The lambda captures nothing, so the template holds on to no object of the
// scene.
engine::Template StrandTemplate() {
  return {"Strand", [](GameObject& root) {
            auto* ded = root.AddComponent<game::RopeRelease>();
            root.AddComponent<engine::Rope>(1.0f)->thickness = 0.06f;
            root.AddComponent<engine::RopeCursor>();
            ded->particleAttachment = root.AddComponent<engine::ParticleAttachment>(nullptr, 0);
            ded->meshRenderer = root.AddComponent<engine::MeshRenderer>();
            root.AddComponent<RopeStrip>();
          }};
}

// A short pop of 14 particles that gravity pulls down. Its renderer gets no material here, unlike
// the dust's.
engine::Template BurstTemplate() {
  return {"Burst", [](GameObject& root) {
            root.AddComponent<engine::ParticleRenderer>();
            auto* fx = root.AddComponent<engine::ParticleSystem>();
            fx->burstCount = 14;
            fx->duration = 0.1f;
            fx->lifetime = 0.6f;
            fx->speedMin = 2.0f;
            fx->speedMax = 5.0f;
            fx->spread = 1.0f;
            fx->gravity = 9.0f;
            fx->sizeStart = 0.25f;
            fx->sizeEnd = 0.05f;
            // The object removes itself once its particles are gone, so whoever spawns a burst
            // need not keep track of it.
            fx->destroyWhenFinished = true;
          }};
}

// The puff of a landing: a weak upward direction with full spread, and lower speeds than the
// burst, keep it near the ground.
engine::Template DustTemplate() {
  return {"Landing Dust", [](GameObject& root) {
            root.AddComponent<engine::ParticleRenderer>()->SetSharedMaterial(
                engine::Material::Create(Vec4(0.9f, 0.85f, 0.75f, 0.8f), "Dust"));
            auto* fx = root.AddComponent<engine::ParticleSystem>();
            fx->burstCount = 10;
            fx->duration = 0.1f;
            fx->lifetime = 0.5f;
            fx->direction = Vec3(0, 0.3f, 0);
            fx->spread = 1.0f;
            fx->speedMin = 1.0f;
            fx->speedMax = 3.0f;
            fx->destroyWhenFinished = true;
          }};
}

// Wired like a strand, but thicker (0.08 against 0.06) and laid out straight up instead of in the
// rope's default direction.
engine::Template JumpRopeTemplate() {
  return {"Jump Rope", [](GameObject& root) {
            auto* ded = root.AddComponent<game::RopeRelease>();
            auto* rope = root.AddComponent<engine::Rope>(2.0f);
            rope->thickness = 0.08f;
            rope->layoutDirection = Vec3(0, 1, 0);
            root.AddComponent<engine::RopeCursor>();
            ded->particleAttachment = root.AddComponent<engine::ParticleAttachment>(nullptr, 0);
            ded->meshRenderer = root.AddComponent<engine::MeshRenderer>();
            root.AddComponent<RopeStrip>();
          }};
}

// One runner without its controller: body, movement, health, looks and tracker.
GameObject* BuildRunnerBody(engine::Scene& scene, const std::string& name, bool isPlayer, int playerId, Vec3 at,
                            const RunnerMoves& moves) {
  // The root carries the physics and the game logic; everything visible hangs below it as child
  // objects. No controller is added here: the caller does that afterwards, which keeps it last in
  // the component order.
  GameObject* root = scene.CreateObject(name);
  root->SetTag(isPlayer ? "Player" : "Rival");
  root->SetLayer(isPlayer ? layers::kRunner : layers::kRival);
  root->GetTransform().SetPosition(at);
  root->AddComponent<engine::Rigidbody>();
  root->AddComponent<engine::CapsuleCollider>();
  auto* mover = root->AddComponent<game::GroundMover>();
  mover->colliderHeight = 2.0f;
  mover->colliderThickness = 1.0f;
  mover->stepHeightRatio = 0.25f;
  mover->colliderOffset = Vec3(0, 0.5f, 0);
  auto* walker = root->AddComponent<game::WalkerController>();
  walker->movementSpeed = 13.0f;
  root->AddComponent<game::RunnerInput>();
  root->AddComponent<game::CeilingDetector>();
  auto* health = root->AddComponent<game::Health>();
  auto* animator = root->AddComponent<engine::Animator>();
  root->AddComponent<game::AnimationController>()->animator = animator;
  auto* colors = root->AddComponent<game::ColorChanger>();
  colors->colors = RunnerPalette();
  colors->isPlayer = isPlayer;
  auto* distance = root->AddComponent<game::Distance>();
  distance->isPlayer = isPlayer;
  root->AddComponent<game::ObstacleWaker>();  // obstacles near it never rest

  // The tracker keeps the crown so that it can switch it on and off as the lead changes.
  distance->leaderMarker = AddLeaderCrown(*root);

  // BuildRunners finds this object again by the name "Ball", so a new name has to be changed there
  // too.
  GameObject* ball = scene.CreateObject("Ball", root);
  ball->GetTransform().SetLocalPosition(Vec3(0, 1.1f, 0));
  // Drawn in flights only, see-through so the tucked body shows inside.
  GameObject* ballLook = scene.CreateObject("Ball Look", ball);
  auto* ballRenderer = ballLook->AddComponent<engine::MeshRenderer>(engine::PrimitiveType::Sphere);
  // Alpha 0 makes the ball invisible at the start; the flight component below gets the renderer so
  // that it can change that.
  ballRenderer->SetMaterial(engine::Material::Create(Vec4(1.0f, 1.0f, 1.0f, 0.0f), "Ball"));
  ballLook->AddComponent<game::FlightBall>()->look = ballRenderer;
  GameObject* trail = scene.CreateObject("FootPrint", root);
  trail->AddComponent<engine::ParticleRenderer>()->SetSharedMaterial(
      engine::Material::Create(Vec4(1, 1, 1, 0.6f), "FootPrint"));
  auto* footPrint = trail->AddComponent<engine::ParticleSystem>();
  // Footprints wait to be started as well. At 12 a second, each living half a second, about six
  // show at once.
  footPrint->playOnEnable = false;
  footPrint->loop = true;
  footPrint->rate = 12.0f;
  footPrint->lifetime = 0.5f;
  footPrint->sizeStart = 0.25f;
  footPrint->sizeEnd = 0.0f;

  health->isPlayer = isPlayer;
  health->playerId = playerId;
  health->ball = ball;
  health->footPrint = footPrint;
  health->particleRenderer = BurstTemplate();
  health->stackParticle = BurstTemplate();
  // Indexed by body part kind, not by table row, because the moves look parts up by kind. Every
  // kind's number must therefore stay below kParts; a part missing from the table would leave a
  // null entry.
  std::array<GameObject*, RunnerMoves::kParts> looks{};
  for (const PartSpec& spec : kParts) {
    GameObject* point = scene.CreateObject(std::string("Rope Point ") + spec.name, root);
    // The rope point sits 0.3 behind the part's centre, on the runner's back as it faces +Z: the
    // head's is at (0, 1.8, -0.3). It is a child of the root, not of the part, so it does not
    // depend on the part staying active.
    point->GetTransform().SetLocalPosition(spec.at + Vec3(0, 0, -0.3f));
    point->AddComponent<game::RopePos>();
    GameObject* part = scene.CreateObject(spec.name, root);
    part->SetLayer(layers::kBodyPart);
    part->GetTransform().SetLocalPosition(spec.at);
    // A trigger only reports contact and pushes nothing; the capsule on the root is what collides
    // as a solid body.
    part->AddComponent<engine::BoxCollider>(spec.size)->SetTrigger(true);
    GameObject* look = scene.CreateObject(std::string(spec.name) + " Mesh", part);
    // The size scales the look alone. On the part it would also scale the collider, which already
    // has that size, and the animation needs a child it can move without moving the collider.
    look->GetTransform().SetLocalScale(spec.size);
    looks[static_cast<size_t>(spec.kind)] = look;
    const bool round = spec.kind == BodyParts::head;
    auto* renderer = look->AddComponent<engine::MeshRenderer>(round ? engine::PrimitiveType::Sphere : engine::PrimitiveType::Box);
    // Only the torso casts a blob shadow, so a runner has one shadow and not seven overlapping
    // ones.
    renderer->SetCastsBlobShadow(spec.kind == BodyParts::torso);
    // Renderers and body parts are appended once per turn of this loop, so the same index means
    // the same part in both lists.
    colors->meshRenderers.push_back(renderer);
    auto* bp = part->AddComponent<game::BodyPart>();
    bp->health = health;
    bp->priority = spec.priority;
    bp->bodyParts = spec.kind;
    bp->ropePos = point;
    bp->rope = StrandTemplate();
    health->bodyParts.push_back(bp);
  }
  // Has to follow the loop, which fills in the looks.
  moves.AddTo(*animator, looks);
  const float n = static_cast<float>(kParts.size());
  // With seven parts the scale is 9/7, about 1.29: the ball is a little larger than one unit when
  // the body is whole.
  ball->GetTransform().SetLocalScale(Vec3((n + 2.0f) * (1.0f / n)));
  return root;
}

}  // namespace

const std::vector<Vec4>& RunnerPalette() {
  static const std::vector<Vec4> palette{
      {0.20f, 0.55f, 1.00f, 1.0f},  // the player's blue
      {0.95f, 0.30f, 0.30f, 1.0f}, {1.00f, 0.70f, 0.15f, 1.0f}, {0.55f, 0.35f, 0.90f, 1.0f},
      {0.25f, 0.80f, 0.45f, 1.0f}, {0.95f, 0.45f, 0.75f, 1.0f},
  };
  return palette;
}

RaceRunners BuildRunners(engine::Scene& scene, int rivalCount) {
  RaceRunners out;
  // The steering rig: a root with no rotation, its pivot at its origin, the steering point five
  // units ahead of the pivot. A drag to the right turns right; with no input, the runner heads +Z.
  GameObject* rig = scene.CreateObject("Steering");
  GameObject* center = scene.CreateObject("Center", rig);
  GameObject* point = scene.CreateObject("Steering Point", center);
  // The point is a child of the pivot, so turning the pivot swings it round a circle of radius 5.
  point->GetTransform().SetLocalPosition(Vec3(0, 0, 5));
  auto* drag = point->AddComponent<game::FollowFingerRotate>();
  drag->center = center;
  auto* keys = point->AddComponent<game::KeyboardSteering>();
  keys->steering = drag;
  out.steeringRig = rig;

  game::GameManager* gm = nullptr;
  // Only root objects are searched, and the last manager found wins. Without one the runners are
  // still built, but their trackers are listed nowhere.
  for (GameObject* o : scene.Roots())
    if (auto* m = o->GetComponent<game::GameManager>()) gm = m;

  // Every runner has the same body, so its moves (keyframes only, never an object of a scene)
  // are worked out once for the process, not at every load.
  static const RunnerMoves moves(BodyShapes());
  // The player takes id 1 and starts in the middle of the road; rivals count on from 2.
  out.player = BuildRunnerBody(scene, "Player", true, 1, Vec3(0, 0, 3), moves);
  AddPlayerRing(*out.player, RunnerPalette()[0]);
  auto* player = out.player->AddComponent<game::PlayerController>();
  player->centerFollow = rig;
  keys->runner = out.player;
  // The lookup may be called after the player is gone, so it holds a Ref and checks it on each
  // call instead of keeping the raw pointer. It then answers null, as it does while no road is
  // set.
  engine::Ref<game::PlayerController> playerRef(player);
  keys->currentRoad = [playerRef]() -> const engine::BezierPath* {
    const game::PlayerController* p = playerRef.Get();
    return p ? p->roadPath.Get() : nullptr;
  };
  player->ball = out.player->FindChild("Ball");
  player->rope = JumpRopeTemplate();
  player->hitParticle = DustTemplate();
  player->wind = AddWind(scene, *out.player);
  // The player's tracker goes in ahead of the rivals' trackers.
  if (gm) gm->distances.push_back(out.player->GetComponent<game::Distance>());

  const float lanes[] = {-2.4f, 2.4f, -1.2f, 1.2f, -3.2f, 3.2f};
  for (int i = 0; i < rivalCount; ++i) {
    // Six rivals fill a row, and the integer division moves each further six back by 1.5. Rival
    // index 0 stands at x -2.4, z 3; index 7 takes the second lane of the next row, x 2.4, z 1.5.
    const float x = lanes[i % 6];
    const float z = 3.0f - 1.5f * static_cast<float>(i / 6);
    GameObject* rival = BuildRunnerBody(scene, "Rival " + std::to_string(i + 1), false, i + 2, Vec3(x, 0, z), moves);
    auto* enemy = rival->AddComponent<game::EnemyController>();
    enemy->ball = rival->FindChild("Ball");
    enemy->hitParticle = DustTemplate();
    enemy->endOfPathInstruction = engine::EndOfPathInstruction::Stop;
    if (gm) gm->distances.push_back(rival->GetComponent<game::Distance>());
    out.rivals.push_back(rival);
  }
  return out;
}

}  // namespace content
