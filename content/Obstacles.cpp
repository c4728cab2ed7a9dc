/*
 * Builds the templates for the road's obstacles and for the part pickup. An obstacle template puts
 * one game::Obstacle on its root and passes both to a Fill function, which hangs the variants
 * below and lists them in the Obstacle. Inside a variant the objects nest: a Mover, where
 * something moves, carries a Hurter trigger, and the Hurter carries its Looks, so the drawing
 * follows the trigger and the trigger follows the motion. Trigger sizes and drawn sizes are given
 * separately, so a change to one usually needs the other changed too.
 */
#include "content/Obstacles.h"

#include <string>

#include "content/Layers.h"
#include "content/Palette.h"
#include "game/course/Obstacle.h"
#include "game/course/ObstacleCollider.h"
#include "game/course/ObstacleMotion.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/fx/Material.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace content {

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using game::ObstacleMotion;

namespace {

const Vec4 kPostRed{0.90f, 0.22f, 0.22f, 1.0f};
const Vec4 kStripe{0.97f, 0.97f, 0.97f, 1.0f};
const Vec4 kSteel{0.30f, 0.33f, 0.40f, 1.0f};
const Vec4 kBar{1.00f, 0.55f, 0.10f, 1.0f};
const Vec4 kHammerHead{0.55f, 0.28f, 0.75f, 1.0f};
const Vec4 kWall{0.95f, 0.75f, 0.15f, 1.0f};
const Vec4 kPickupGreen{0.20f, 0.85f, 0.40f, 1.0f};

// Thick enough for a body part at top speed, falls included: a step is about 0.75.
constexpr float kObstacleThickness = 1.1f;

// A drawn box or cylinder that collides with nothing.
GameObject* Look(GameObject& parent, const std::string& name, engine::PrimitiveType shape, Vec3 at, Vec3 scale, Vec4 color) {
  GameObject* o = parent.GetScene().CreateObject(name, &parent);
  o->GetTransform().SetLocalPosition(at);
  o->GetTransform().SetLocalScale(scale);
  auto* r = o->AddComponent<engine::MeshRenderer>(shape);
  r->SetSharedMaterial(engine::Material::Create(color, name));
  return o;
}

// A trigger that knocks parts off: its own unscaled object, the look beneath it.
GameObject* Hurter(GameObject& parent, const std::string& name, Vec3 at, Vec3 size) {
  // The size goes into the collider and the object's scale is left alone, because a scale here
  // would also stretch the position and size of each Look placed under it.
  GameObject* o = parent.GetScene().CreateObject(name, &parent);
  o->SetTag("Obstacle");
  o->SetLayer(layers::kObstacle);
  o->GetTransform().SetLocalPosition(at);
  o->AddComponent<engine::BoxCollider>(size)->SetTrigger(true);
  return o;
}

// A variant: inactive in the template; its ObstacleCollider makes the whole variant one
// obstacle that takes one part from a runner in a row.
GameObject* Variant(GameObject& root, game::Obstacle& obstacle, const std::string& name) {
  GameObject* v = root.GetScene().CreateObject(name, &root);
  v->AddComponent<game::ObstacleCollider>();
  v->SetActive(false);
  // This list is how the Obstacle learns of its variants; the order of the Variant calls is the
  // order in it.
  obstacle.obstacles.push_back(v);
  return v;
}

// The moving part of a variant: a kinematic body the motion turns or slides each step.
GameObject* Mover(GameObject& variant, const std::string& name, Vec3 at, ObstacleMotion::Kind kind, Vec3 axis,
                  float amount, float period, float phase) {
  GameObject* o = variant.GetScene().CreateObject(name, &variant);
  o->SetLayer(layers::kObstacle);
  o->GetTransform().SetLocalPosition(at);
  auto* body = o->AddComponent<engine::Rigidbody>();
  // Kinematic and without gravity, so that only the motion places the body; forces and contacts do
  // not push it off its path.
  body->SetKinematic(true);
  body->SetUseGravity(false);
  auto* motion = o->AddComponent<ObstacleMotion>();
  motion->kind = kind;
  motion->axis = axis;
  // What the amount means depends on the kind, as the builders below pass it: degrees per second
  // for Spin, degrees for Swing and a distance for Slide. Spin passes 0 as its period.
  motion->amount = amount;
  motion->period = period;
  motion->phase = phase;
  return o;
}

// A striped post standing on the road.
void Post(GameObject& variant, const std::string& name, float x, float z) {
  const float height = 2.4f;
  // Centred at half its height, so the 2.4 tall trigger reaches from the road at 0 up to 2.4. The
  // looks below are placed relative to that centre, which is why the cap sits at +1.2.
  GameObject* post = Hurter(variant, name, Vec3(x, height * 0.5f, z), Vec3(kObstacleThickness, height, kObstacleThickness));
  const float d = kObstacleThickness;
  // The cylinder takes half the height as its y scale, while the boxes here take their full size.
  // Mind this when swapping one shape for the other.
  Look(*post, name + " Look", engine::PrimitiveType::Cylinder, Vec3(0.0f), Vec3(d, height * 0.5f, d), kPostRed);
  // Two per cent wider than the post, so the band lies just outside its surface instead of being
  // hidden in it.
  Look(*post, name + " Band", engine::PrimitiveType::Cylinder, Vec3(0, 0.25f, 0), Vec3(d * 1.02f, 0.18f, d * 1.02f), kStripe);
  Look(*post, name + " Cap", engine::PrimitiveType::Sphere, Vec3(0, height * 0.5f, 0), Vec3(d * 0.9f), kStripe);
}

// The same name serves the template and its registration, while `fill` does the real work. It is a
// plain function pointer copied into the lambda, so the template holds no state and can fill as
// many roots as needed.
engine::Template MakeObstacle(const std::string& name, void (*fill)(GameObject&, game::Obstacle&)) {
  return {name, [fill](GameObject& root) {
            auto* obstacle = root.AddComponent<game::Obstacle>();
            fill(root, *obstacle);
          }};
}

void FillPosts(GameObject& root, game::Obstacle& obstacle) {
  GameObject* two = Variant(root, obstacle, "Two Posts");
  Post(*two, "Post Left", -2.1f, 0.0f);
  Post(*two, "Post Right", 2.1f, 0.0f);
  GameObject* three = Variant(root, obstacle, "Three Posts");
  Post(*three, "Post Left", -2.8f, 0.0f);
  Post(*three, "Post Middle", 0.0f, 0.0f);
  Post(*three, "Post Right", 2.8f, 0.0f);
  GameObject* staggered = Variant(root, obstacle, "Staggered Posts");
  Post(*staggered, "Post Near", -1.5f, -2.0f);
  Post(*staggered, "Post Far", 1.5f, 2.0f);
}

// The hub stays put (drawn only); the bar across it does the hurting.
void Spinner(GameObject& variant, float length, float degreesPerSecond, float phase, bool cross) {
  Look(variant, "Hub", engine::PrimitiveType::Cylinder, Vec3(0, 0.8f, 0), Vec3(0.7f, 0.8f, 0.7f), kSteel);
  GameObject* arm = Mover(variant, "Spinner Arm", Vec3(0.0f), ObstacleMotion::Kind::Spin, Vec3(0, 1, 0), degreesPerSecond, 0.0f, phase);
  const int bars = cross ? 2 : 1;
  for (int i = 0; i < bars; ++i) {
    GameObject* holder = variant.GetScene().CreateObject("Bar Holder " + std::to_string(i), arm);
    // The holder takes the turn, 0 degrees for the first bar and 90 for the second, so each bar is
    // laid out along its own X and a cross needs no other numbers.
    holder->GetTransform().SetLocalEulerAngles(Vec3(0, 90.0f * static_cast<float>(i), 0));
    GameObject* bar = Hurter(*holder, "Bar " + std::to_string(i), Vec3(0, 1.0f, 0), Vec3(length, kObstacleThickness, kObstacleThickness));
    // Drawn 0.88 thick inside a trigger of 1.1, so the trigger reaches 0.11 past the visible bar
    // on each side.
    Look(*bar, "Bar Look", engine::PrimitiveType::Box, Vec3(0.0f), Vec3(length, kObstacleThickness * 0.8f, kObstacleThickness * 0.8f), kBar);
    // The tips end flush with the bar: for a length of 6.4 the centre is at -2.85 and the 0.7 wide
    // tip runs from -3.2 to -2.5. They are slightly thicker than the bar so that their colour
    // shows over it.
    Look(*bar, "Bar Tip Left", engine::PrimitiveType::Box, Vec3(-length * 0.5f + 0.35f, 0, 0), Vec3(0.7f, kObstacleThickness * 0.85f, kObstacleThickness * 0.85f), kStripe);
    Look(*bar, "Bar Tip Right", engine::PrimitiveType::Box, Vec3(length * 0.5f - 0.35f, 0, 0), Vec3(0.7f, kObstacleThickness * 0.85f, kObstacleThickness * 0.85f), kStripe);
  }
  // Hung on the arm rather than the variant, so the cap turns with the bars above the still hub.
  Look(*arm, "Hub Cap", engine::PrimitiveType::Cylinder, Vec3(0, 1.65f, 0), Vec3(0.9f, 0.12f, 0.9f), kStripe);
}

// At 90 degrees per second a turn takes 4 seconds, and as a bar has two ends, one sweeps past a
// given spot every 2. The cross turns slower, in about 5.1 seconds, yet its four ends come by
// about every 1.3. A negative speed turns the arm the other way.
void FillSpinner(GameObject& root, game::Obstacle& obstacle) {
  Spinner(*Variant(root, obstacle, "Slow Spinner"), 6.4f, 90.0f, 0.0f, false);
  Spinner(*Variant(root, obstacle, "Fast Spinner"), 6.0f, 150.0f, 0.25f, false);
  Spinner(*Variant(root, obstacle, "Reverse Spinner"), 7.0f, -110.0f, 0.1f, false);
  Spinner(*Variant(root, obstacle, "Cross Spinner"), 6.0f, 70.0f, 0.0f, true);
}

// A gantry over the road and a hammer hanging from its middle, swinging across the road.
void Hammer(GameObject& variant, float degrees, float period, float phase) {
  const float pivotHeight = 6.6f;
  // Measured down from the pivot: the head's centre hangs at 6.6 - 5.1 = 1.5, and its 1.7 tall
  // trigger ends 0.65 above the road at the lowest point. Changing either number moves the head,
  // so check that clearance again.
  const float headDrop = 5.1f;
  for (float side : {-1.0f, 1.0f})
    Look(variant, side < 0 ? "Gantry Left" : "Gantry Right", engine::PrimitiveType::Box, Vec3(side * 4.7f, pivotHeight * 0.5f, 0),
         Vec3(0.5f, pivotHeight, 0.5f), kSteel);
  // The legs stand at 4.7 and are 0.5 wide, so their outer edges are at 4.95 on each side, which
  // the 9.9 long beam just spans.
  Look(variant, "Gantry Beam", engine::PrimitiveType::Box, Vec3(0, pivotHeight + 0.2f, 0), Vec3(9.9f, 0.5f, 0.6f), kSteel);
  // The moving object sits at the pivot, not at the head, so turning it about Z carries the arm
  // and head along an arc across the road.
  GameObject* swing =
      Mover(variant, "Hammer Swing", Vec3(0, pivotHeight, 0), ObstacleMotion::Kind::Swing, Vec3(0, 0, 1), degrees, period, phase);
  Look(*swing, "Hammer Arm", engine::PrimitiveType::Box, Vec3(0, -headDrop * 0.5f, 0), Vec3(0.25f, headDrop, 0.25f), kSteel);
  GameObject* head = Hurter(*swing, "Hammer Head", Vec3(0, -headDrop, 0), Vec3(1.7f, 1.7f, 2.1f));
  Look(*head, "Hammer Head Look", engine::PrimitiveType::Box, Vec3(0.0f), Vec3(1.6f, 1.6f, 2.0f), kHammerHead);
  // Centred on the end of the 2.0 long head, so half of the plate's 0.12 thickness stands out in
  // front.
  Look(*head, "Hammer Face Near", engine::PrimitiveType::Box, Vec3(0, 0, -1.0f), Vec3(1.3f, 1.3f, 0.12f), kStripe);
  Look(*head, "Hammer Face Far", engine::PrimitiveType::Box, Vec3(0, 0, 1.0f), Vec3(1.3f, 1.3f, 0.12f), kStripe);
}

void FillHammer(GameObject& root, game::Obstacle& obstacle) {
  Hammer(*Variant(root, obstacle, "Steady Hammer"), 55.0f, 2.4f, 0.0f);
  Hammer(*Variant(root, obstacle, "Quick Hammer"), 50.0f, 1.8f, 0.25f);
  Hammer(*Variant(root, obstacle, "Wide Hammer"), 65.0f, 2.8f, 0.5f);
}

void Wall(GameObject& variant, const std::string& name, float z, float width, float travel, float period, float phase) {
  GameObject* slide = Mover(variant, name, Vec3(0, 0, z), ObstacleMotion::Kind::Slide, Vec3(1, 0, 0), travel, period, phase);
  // The Mover stays at road level and the block is raised by half its 2.2 height, so the wall
  // stands on the road while it slides.
  GameObject* wall = Hurter(*slide, name + " Block", Vec3(0, 1.1f, 0), Vec3(width, 2.2f, kObstacleThickness));
  Look(*wall, name + " Look", engine::PrimitiveType::Box, Vec3(0.0f), Vec3(width, 2.2f, kObstacleThickness), kWall);
  Look(*wall, name + " Stripe", engine::PrimitiveType::Box, Vec3(0, 0.55f, 0), Vec3(width * 1.01f, 0.3f, kObstacleThickness * 1.02f), kPostRed);
}

void FillSlider(GameObject& root, game::Obstacle& obstacle) {
  GameObject* one = Variant(root, obstacle, "One Wall");
  Wall(*one, "Wall", 0.0f, 3.0f, 2.5f, 2.4f, 0.0f);
  // The two walls share width, travel and period and differ in place and phase, 0 against 0.5,
  // which keeps them out of step. With centres 4.4 apart and walls 1.1 thick, 3.3 of road lies
  // between them.
  GameObject* two = Variant(root, obstacle, "Two Walls");
  Wall(*two, "Wall Near", -2.2f, 2.6f, 2.6f, 2.6f, 0.0f);
  Wall(*two, "Wall Far", 2.2f, 2.6f, 2.6f, 2.6f, 0.5f);
  GameObject* wide = Variant(root, obstacle, "Wide Wall");
  Wall(*wide, "Wall", 0.0f, 4.2f, 2.0f, 3.2f, 0.25f);
}

}  // namespace

engine::Template PostsObstacle() { return MakeObstacle("Posts", FillPosts); }
engine::Template SpinnerObstacle() { return MakeObstacle("Spinner", FillSpinner); }
engine::Template HammerObstacle() { return MakeObstacle("Hammer", FillHammer); }
engine::Template SliderObstacle() { return MakeObstacle("Slider", FillSlider); }

engine::Template PartPickup() {
  return {"Part Pickup", [](GameObject& root) {
            root.SetTag("AddRope");
            root.SetLayer(layers::kAddRope);
            root.AddComponent<engine::BoxCollider>(Vec3(1.5f, 1.8f, 1.5f))->SetTrigger(true);
            // The trigger is 1.8 tall around 1.1, so it covers heights from 0.2 to 2.0.
            root.GetComponent<engine::BoxCollider>()->SetCenter(Vec3(0, 1.1f, 0));
            // The animated parts get an object of their own, so the trigger and the ring on the
            // root stay still while the cross turns and bobs.
            GameObject* spin = root.GetScene().CreateObject("Pickup Spin", &root);
            spin->GetTransform().SetLocalPosition(Vec3(0, 1.2f, 0));
            Look(*spin, "Cross Upright", engine::PrimitiveType::Box, Vec3(0.0f), Vec3(0.32f, 1.0f, 0.32f), kPickupGreen);
            Look(*spin, "Cross Bar", engine::PrimitiveType::Box, Vec3(0.0f), Vec3(1.0f, 0.32f, 0.32f), kPickupGreen);
            Look(*spin, "Glow", engine::PrimitiveType::Sphere, Vec3(0.0f), Vec3(0.75f), Vec4(0.75f, 1.0f, 0.8f, 0.35f));
            Look(root, "Pickup Ring", engine::PrimitiveType::Cylinder, Vec3(0, 0.05f, 0), Vec3(1.3f, 0.03f, 1.3f),
                 Vec4(0.20f, 0.85f, 0.40f, 0.6f));
            auto* animator = spin->AddComponent<engine::Animator>();
            animator->onlyInSight = true;  // one on most segments: spun only where seen
            engine::AnimationClip turn(2.0f, true);
            // Both tracks end in the pose they began with, 360 degrees matching 0 and the height
            // returning to 1.1, so the clip repeats without a jump. The position track also takes
            // over from the 1.2 height set above.
            turn.AddTransformTrack(engine::TransformProperty::LocalEulerAngles,
                                   {{0.0f, Vec3(0, 0, 0)}, {1.0f, Vec3(0, 180, 0)}, {2.0f, Vec3(0, 360, 0)}});
            turn.AddTransformTrack(engine::TransformProperty::LocalPosition,
                                   {{0.0f, Vec3(0, 1.1f, 0)}, {1.0f, Vec3(0, 1.4f, 0)}, {2.0f, Vec3(0, 1.1f, 0)}});
            animator->AddState("Float", std::move(turn));
          }};
}

}  // namespace content
