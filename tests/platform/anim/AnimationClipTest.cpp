/*
 * Pins down the arithmetic of keyframe clips: sampling keys, turning a state's time into clip
 * time, and applying tracks to setters and transforms. No clock is involved, as each test passes
 * the time in directly. Sample is given keys already in time order, while a clip also accepts
 * unordered ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Engine.h"

using namespace engine;

TEST(Keyframes, LinearBetweenKeysHeldOutside) {
  const std::vector<FloatKey> keys{{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, -10.0f}};
  struct Case { double t; float expected; };
  // At 0.25 the value is a quarter of the way from 0 to 10, so 2.5; at 2.0 it is midway between 10
  // and -10, so 0.
  const Case cases[] = {{-1.0, 0.0f}, {0.0, 0.0f},   {0.25, 2.5f}, {1.0, 10.0f},
                        {2.0, 0.0f},  {3.0, -10.0f}, {9.0, -10.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Sample(keys, c.t), c.expected) << "t " << c.t;
}

TEST(Keyframes, EqualTimesMakeAStepAndOneKeyIsConstant) {
  // Of two keys at the same time the later one wins from that time on: 0.999 still gives 0, and
  // 1.0 gives 5.
  const std::vector<FloatKey> step{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}};
  EXPECT_FLOAT_EQ(Sample(step, 0.999), 0.0f);
  EXPECT_FLOAT_EQ(Sample(step, 1.0), 5.0f);
  EXPECT_FLOAT_EQ(Sample(std::vector<FloatKey>{{0.5f, 7.0f}}, 0.0), 7.0f);
  EXPECT_FLOAT_EQ(Sample(std::vector<FloatKey>{{0.5f, 7.0f}}, 3.0), 7.0f);
  const std::vector<VectorKey> v{{0.0f, Vec3(1.0f)}, {1.0f, Vec3(3.0f, 1.0f, -1.0f)}};
  const Vec3 mid = Sample(v, 0.5);
  EXPECT_FLOAT_EQ(mid.x, 2.0f);
  EXPECT_FLOAT_EQ(mid.y, 1.0f);
  EXPECT_FLOAT_EQ(mid.z, 0.0f);
}

TEST(AnimationClip, ClipTimeLoopsOrHoldsAtTheEnd) {
  const AnimationClip loop(2.0f, true), once(2.0f, false), empty(0.0f, true);
  struct Case { const AnimationClip* clip; double stateTime; double expected; };
  // For the 2 s loop, 5.0 is two full turns plus 1.0. A clip of zero length and a negative time
  // both give 0, even when looping.
  const Case cases[] = {{&loop, 0.5, 0.5}, {&loop, 2.5, 0.5}, {&loop, 5.0, 1.0}, {&once, 0.5, 0.5},
                        {&once, 2.5, 2.0}, {&once, 100.0, 2.0}, {&empty, 3.0, 0.0}, {&loop, -1.0, 0.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(c.clip->ClipTime(c.stateTime), c.expected) << c.stateTime;
  EXPECT_FALSE(once.IsOver(1.99));
  EXPECT_TRUE(once.IsOver(2.0));
  EXPECT_FALSE(loop.IsOver(100.0));
}

TEST(AnimationClip, AppliesSortedKeysToSettersAndTransforms) {
  Engine engine(1);
  Scene& scene = engine.ReplaceScene("test", 0);
  GameObject* self = scene.CreateObject("self");
  GameObject* other = scene.CreateObject("other");
  float value = -1.0f;
  int emptyCalls = 0;
  AnimationClip clip(1.0f, false);
  // Sorted, the first track runs from 0 to 4, so 0.5 s gives 2. A track without keys never calls
  // its setter. A transform track that names no object acts on the one passed to Apply.
  clip.AddFloatTrack([&](float v) { value = v; }, {{1.0f, 4.0f}, {0.0f, 0.0f}})  // out of order on purpose
      .AddFloatTrack([&](float) { ++emptyCalls; }, {})
      .AddTransformTrack(TransformProperty::LocalScale, {{0.0f, Vec3(1.0f)}, {1.0f, Vec3(2.0f)}})
      .AddTransformTrack(other, TransformProperty::LocalEulerAngles, {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(0, 90, 0)}});
  clip.Apply(*self, 0.5);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_EQ(emptyCalls, 0);
  EXPECT_FLOAT_EQ(self->GetTransform().LocalScale().x, 1.5f);
  EXPECT_NEAR(other->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(other->GetTransform().LocalScale().x, 1.0f);

  // A destroyed target is skipped; the rest still plays.
  scene.Destroy(other);
  engine.RunFrame(1.0 / 60.0);
  clip.Apply(*self, 1.0);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_FLOAT_EQ(self->GetTransform().LocalScale().z, 2.0f);
}
