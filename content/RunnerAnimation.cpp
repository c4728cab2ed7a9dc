#include "content/RunnerAnimation.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/math/Rotation.h"

namespace content {

using engine::Quat;
using engine::Vec3;
using game::BodyParts;

namespace {

constexpr float kTurn = 6.28318530718f;
constexpr int kLoopKeys = 8;  // keys per turn of a loop, one more closes it

int Index(BodyParts kind) { return static_cast<int>(kind); }

// A pose of the whole body, as a player reads it: Euler angles in degrees (Z, then X, then Y).
// A limb swings about its joint: a negative X swings a hanging limb forward; a positive Z lifts
// the right arm (or leg) outwards, a negative one the left. The upper body turns about the hips,
// and `whole` turns everything about the feet (a fall); `lift` moves it all last.
struct BodyPose {
  Vec3 lift{0.0f};
  Vec3 whole{0.0f};
  Vec3 spine{0.0f};
  Vec3 head{0.0f};
  std::array<Vec3, 2> arm{};  // right, left
  std::array<Vec3, 2> leg{};  // right, left
};

// Where the joints are, from where the parts sit.
struct Skeleton {
  std::array<Vec3, RunnerMoves::kParts> centre{};
  std::array<Vec3, RunnerMoves::kParts> size{};
  Vec3 hips{0.0f};
  std::array<Vec3, 2> hip{}, shoulder{};
  Vec3 neck{0.0f};
  float seatDrop = 0.0f;  // how far the upper body sinks with no legs under it

  explicit Skeleton(const std::vector<PartShape>& body) {
    for (const PartShape& p : body) {
      centre[Index(p.kind)] = p.centre;
      size[Index(p.kind)] = p.size;
    }
    const auto top = [this](BodyParts k) { return centre[Index(k)] + Vec3(0, size[Index(k)].y * 0.5f, 0); };
    const Vec3 rightLeg = top(BodyParts::rightLeg), leftLeg = top(BodyParts::leftLeg);
    hips = Vec3(0.0f, std::max(rightLeg.y, leftLeg.y), 0.0f);
    hip = {rightLeg, leftLeg};
    shoulder = {top(BodyParts::rightHand) - Vec3(0, 0.03f, 0), top(BodyParts::leftHand) - Vec3(0, 0.03f, 0)};
    neck = centre[Index(BodyParts::head)] - Vec3(0, size[Index(BodyParts::head)].y * 0.5f, 0);
    seatDrop = hips.y - 0.06f;
  }

  // A part's centre and rotation on the runner in a pose.
  std::pair<Vec3, Quat> Place(const BodyPose& pose, int part) const {
    const Quat spine = engine::EulerRotation(pose.spine);
    const auto upper = [&](Vec3 p) { return hips + spine * (p - hips); };
    const Vec3 c = centre[part];
    Vec3 at = c;
    Quat turn = engine::kIdentityRotation;
    switch (static_cast<BodyParts>(part)) {
      case BodyParts::rightLeg:
      case BodyParts::leftLeg: {
        const int side = part == Index(BodyParts::rightLeg) ? 0 : 1;
        turn = engine::EulerRotation(pose.leg[side]);
        at = hip[side] + turn * (c - hip[side]);
        break;
      }
      case BodyParts::rightHand:
      case BodyParts::leftHand: {
        const int side = part == Index(BodyParts::rightHand) ? 0 : 1;
        turn = spine * engine::EulerRotation(pose.arm[side]);
        at = upper(shoulder[side]) + turn * (c - shoulder[side]);
        break;
      }
      case BodyParts::head:
        turn = spine * engine::EulerRotation(pose.head);
        at = upper(neck) + turn * (c - neck);
        break;
      case BodyParts::chest:
      case BodyParts::torso:
        turn = spine;
        at = upper(c);
        break;
    }
    const Quat whole = engine::EulerRotation(pose.whole);
    return {whole * at + pose.lift, glm::normalize(whole * turn)};
  }
};

void AddKey(RunnerMoves::Clip& clip, int part, float time, Vec3 offset, Quat turn) {
  std::vector<engine::RotationKey>& turns = clip.rotation[part];
  // Neighbouring keys on one side, so each span turns the short way.
  if (!turns.empty() && glm::dot(turns.back().value, turn) < 0.0f) turn = -turn;
  clip.position[part].push_back({time, offset});
  turns.push_back({time, turn});
}

// A clip from body poses at given times.
RunnerMoves::Clip Keyed(const Skeleton& body, float duration, bool loop, const std::vector<std::pair<float, BodyPose>>& keys) {
  RunnerMoves::Clip clip;
  clip.duration = duration;
  clip.loop = loop;
  for (const auto& [time, pose] : keys)
    for (int part = 0; part < RunnerMoves::kParts; ++part) {
      const auto [at, turn] = body.Place(pose, part);
      AddKey(clip, part, time, at - body.centre[part], turn);
    }
  return clip;
}

// A loop from a pose at each share u of its turn, 0 to 1 (the pose at 1 should be the one at 0).
RunnerMoves::Clip Looped(const Skeleton& body, float duration, const std::function<BodyPose(float)>& pose) {
  std::vector<std::pair<float, BodyPose>> keys;
  for (int k = 0; k <= kLoopKeys; ++k) {
    const float u = static_cast<float>(k) / kLoopKeys;
    keys.emplace_back(u * duration, pose(u));
  }
  return Keyed(body, duration, true, keys);
}

// A lone part on the ground: each part sits on its own lowest face, `height` above the ground,
// turned `pitch` degrees forward. Only the part that is left shows.
RunnerMoves::Clip Alone(const Skeleton& body, float duration, const std::function<std::pair<float, float>(float)>& heightAndPitch) {
  RunnerMoves::Clip clip;
  clip.duration = duration;
  for (int k = 0; k <= kLoopKeys; ++k) {
    const float u = static_cast<float>(k) / kLoopKeys;
    const auto [height, pitch] = heightAndPitch(u);
    for (int part = 0; part < RunnerMoves::kParts; ++part) {
      const Vec3 c = body.centre[part];
      const Vec3 ground(c.x, body.size[part].y * 0.5f + height, c.z);
      AddKey(clip, part, u * duration, ground - c, engine::EulerRotation(Vec3(pitch, 0.0f, 0.0f)));
    }
  }
  return clip;
}

BodyPose Standing(float u) {
  const float b = std::sin(kTurn * u);
  BodyPose p;
  p.lift.y = 0.012f * b;
  p.spine.x = 1.5f * b;
  p.arm = {Vec3(0, 0, 4 + 2 * b), Vec3(0, 0, -4 - 2 * b)};
  return p;
}

BodyPose Running(float u) {
  const float s = std::sin(kTurn * u), twice = std::cos(2 * kTurn * u);
  BodyPose p;
  p.lift.y = 0.04f * (1 - twice);
  p.spine = Vec3(9 + 2 * twice, 7 * s, 0);
  p.head = Vec3(-6, -7 * s, 0);
  p.leg = {Vec3(-38 * s, 0, 0), Vec3(38 * s, 0, 0)};
  p.arm = {Vec3(42 * s, 0, 7), Vec3(-42 * s, 0, -7)};
  return p;
}

// Hopping on one leg, `side` 0 the right, 1 the left: a bounce each turn, the body over the
// leg it has, the arms out for balance.
BodyPose Hopping(float u, int side) {
  const float h = std::sin(kTurn * 0.5f * u), c = std::cos(kTurn * u);
  const float toward = side == 0 ? 1.0f : -1.0f;  // +X for the right leg
  BodyPose p;
  p.lift = Vec3(0.06f * toward, 0.26f * h, 0);
  p.spine = Vec3(10, 0, -toward * (6 - 3 * h));
  p.head = Vec3(-6, 0, toward * 4);
  p.leg[side] = Vec3(-10 - 15 * h, 0, 0);
  p.leg[1 - side] = Vec3(-30, 0, 0);
  p.arm = {Vec3(-10 + 20 * c, 0, 30 + 25 * h), Vec3(-10 - 20 * c, 0, -30 - 25 * h)};
  return p;
}

BodyPose Crawling(float u, float drop) {
  const float s = std::sin(kTurn * u);
  BodyPose p;
  p.lift.y = -drop + 0.03f * (1 - std::cos(2 * kTurn * u));
  p.spine = Vec3(38, 5 * s, 0);
  p.head = Vec3(-30, 0, 0);
  p.arm = {Vec3(-70 - 45 * s, 0, 10), Vec3(-70 + 45 * s, 0, -10)};
  return p;
}

BodyPose Seated(float u, float drop) {
  BodyPose p = Standing(u);
  p.lift.y -= drop;
  p.spine.x += 5;
  p.arm = {Vec3(-25, 0, 8), Vec3(-25, 0, -8)};
  return p;
}

BodyPose Tucked(float u) {
  const float w = std::sin(kTurn * u);
  BodyPose p;
  p.lift.y = 0.22f;
  p.spine = Vec3(22 + 3 * w, 0, 0);
  p.head = Vec3(12, 0, 0);
  p.leg = {Vec3(-80, 0, 6), Vec3(-80, 0, -6)};
  p.arm = {Vec3(-60 + 5 * w, 0, -20), Vec3(-60 - 5 * w, 0, 20)};
  return p;
}

BodyPose Flinch() {
  BodyPose p;
  p.lift.y = -0.05f;
  p.spine = Vec3(-16, 0, 0);
  p.head = Vec3(-18, 0, 0);
  p.leg = {Vec3(-10, 0, 0), Vec3(10, 0, 0)};
  p.arm = {Vec3(20, 0, 55), Vec3(20, 0, -55)};
  return p;
}

BodyPose Cheering(float u, float drop) {
  const float h = std::sin(kTurn * 0.5f * u), wave = 20 * std::sin(kTurn * u);
  BodyPose p;
  p.lift.y = drop > 0 ? -drop + 0.08f * h : 0.32f * h;
  p.spine = Vec3(-4, 0, 0);
  p.head = Vec3(-14, 0, 0);
  p.leg = {Vec3(-12 * h, 0, 4), Vec3(-12 * h, 0, -4)};
  p.arm = {Vec3(0, 0, 150 + wave), Vec3(0, 0, -150 - wave)};
  return p;
}

// Toppling forward onto the road: slow at first, a thud, a small rebound.
RunnerMoves::Clip Falling(const Skeleton& body) {
  const std::vector<std::pair<float, float>> pitch{{0.0f, 0}, {0.15f, 4}, {0.3f, 16}, {0.45f, 40}, {0.6f, 88},
                                                   {0.72f, 80}, {0.85f, 86}, {1.0f, 85}};
  std::vector<std::pair<float, BodyPose>> keys;
  for (const auto& [time, angle] : pitch) {
    const float k = angle / 88.0f;
    BodyPose p;
    p.whole.x = angle;
    p.lift.y = 0.17f * k;
    p.spine.x = 10 * k;
    p.head.x = -20 * k;
    p.leg = {Vec3(0, 0, 6 * k), Vec3(0, 0, -6 * k)};
    p.arm = {Vec3(-30 * k, 0, 80 * k), Vec3(-30 * k, 0, -80 * k)};
    keys.emplace_back(time, p);
  }
  return Keyed(body, 1.0f, false, keys);
}

engine::AnimationClip ClipFor(const RunnerMoves::Clip& keys, const std::array<engine::GameObject*, RunnerMoves::kParts>& looks) {
  engine::AnimationClip clip(keys.duration, keys.loop);
  for (int part = 0; part < RunnerMoves::kParts; ++part) {
    if (!looks[part]) continue;
    clip.AddTransformTrack(looks[part], engine::TransformProperty::LocalPosition, keys.position[part]);
    clip.AddRotationTrack(looks[part], keys.rotation[part]);
  }
  return clip;
}

// A blend state's motions moved into place: a braced list would copy every clip out of it.
template <class... M>
std::vector<engine::Animator::Motion> Motions(M&&... motions) {
  std::vector<engine::Animator::Motion> out;
  out.reserve(sizeof...(motions));
  (out.push_back(std::forward<M>(motions)), ...);
  return out;
}

}  // namespace

RunnerMoves::RunnerMoves(const std::vector<PartShape>& shapes) {
  const Skeleton body(shapes);
  const float drop = body.seatDrop;
  stand_ = Looped(body, 1.6f, Standing);
  seated_ = Looped(body, 1.6f, [drop](float u) { return Seated(u, drop); });
  rest_ = Alone(body, 1.6f, [](float u) { return std::pair(0.01f * std::sin(kTurn * u), 0.0f); });
  run_ = Looped(body, 0.5f, Running);
  hopOnLeft_ = Looped(body, 0.5f, [](float u) { return Hopping(u, 1); });
  hopOnRight_ = Looped(body, 0.5f, [](float u) { return Hopping(u, 0); });
  crawl_ = Looped(body, 0.7f, [drop](float u) { return Crawling(u, drop); });
  roll_ = Alone(body, 0.6f, [](float u) { return std::pair(0.04f * std::abs(std::sin(kTurn * u)), 360.0f * u); });
  air_ = Looped(body, 0.8f, Tucked);
  hurt_ = Keyed(body, 0.3f, false, {{0.0f, Running(0)}, {0.07f, Flinch()}, {0.3f, Running(0)}});
  win_ = Looped(body, 0.6f, [](float u) { return Cheering(u, 0.0f); });
  winSeated_ = Looped(body, 0.6f, [drop](float u) { return Cheering(u, drop); });
  bounce_ = Alone(body, 0.5f, [](float u) { return std::pair(0.3f * std::sin(kTurn * 0.5f * u), 10.0f * std::sin(kTurn * u)); });
  fall_ = Falling(body);
}

void RunnerMoves::AddTo(engine::Animator& animator, const std::array<engine::GameObject*, kParts>& looks) const {
  using Motion = engine::Animator::Motion;
  const auto clip = [&looks](const Clip& keys) { return ClipFor(keys, looks); };
  // "Run" values (the body's condition): 0 whole, 0.1 right leg missing, 0.2 left leg missing,
  // 0.3 no legs, 0.4 to 0.6 a lone head, chest or torso. One leg missing still stands.
  animator.AddBlendState("Idle", "Run", Motions(Motion{0.0f, clip(stand_)}, Motion{0.2f, clip(stand_)}, Motion{0.3f, clip(seated_)}, Motion{0.4f, clip(rest_)}));
  animator.AddBlendState("Run", "Run", Motions(Motion{0.0f, clip(run_)}, Motion{0.1f, clip(hopOnLeft_)}, Motion{0.2f, clip(hopOnRight_)},
                                               Motion{0.3f, clip(crawl_)}, Motion{0.4f, clip(roll_)}));
  animator.SetStateSpeed("Run", 1.0f, "Pace");
  animator.AddState("Air", clip(air_));
  animator.AddState("Hurt", clip(hurt_));
  animator.AddBlendState("Win", "Run", Motions(Motion{0.0f, clip(win_)}, Motion{0.2f, clip(win_)}, Motion{0.3f, clip(winSeated_)}, Motion{0.4f, clip(bounce_)}));
  animator.AddState("Fall", clip(fall_));
  animator.crossFade = kCrossFade;
  animator.blendFollow = kGaitBlend;

  // The lost run comes first and holds: nothing the game sets afterwards lifts the body again.
  const std::string any(engine::Animator::AnyState);
  animator.AddTransition(any, {{"GameOver", 1}}, "Fall");
  animator.AddTransition(any, {{"State", 2}, {"GameOver", 0}}, "Air");
  animator.AddTransition(any, {{"State", 3}, {"GameOver", 0}}, "Win");
  animator.AddTransition(any, {{"State", 4}, {"GameOver", 0}}, "Hurt");
  animator.AddTransition(any, {{"State", 1}, {"Moving", 1}, {"GameOver", 0}}, "Run");
  animator.AddTransition(any, {{"State", 1}, {"Moving", 0}, {"GameOver", 0}}, "Idle");
}

}  // namespace content
