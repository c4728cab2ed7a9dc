/*
 * Checks three small lookups that drawing relies on: the matrix an object is drawn with, sprite
 * styles by name, and render settings per scene. Each has a defined answer when nothing has been
 * set, namely the object's own matrix, a fallback style and default settings, and the tests check
 * that answer beside the configured one.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/fx/RenderSettings.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/fx/VisualPoses.h"

using namespace engine;

namespace {

// Draws everything one unit higher than it is: stands in for the physics interpolation.
class Raised : public VisualPoseProvider {
 public:
  Mat4 DrawMatrix(const Transform& t) const override {
    Mat4 m = t.LocalToWorld();
    // Column 3 of a glm matrix holds the translation, so this lifts the drawn pose and leaves
    // rotation and scale alone.
    m[3].y += 1.0f;
    return m;
  }
};

}  // namespace

TEST(VisualPosesTest, TransformsAsTheyAreUntilAProviderIsSet) {
  Engine engine(1);
  Scene& scene = engine.ReplaceScene("poses", 0);
  GameObject* o = scene.CreateObject("o");
  o->GetTransform().SetPosition(Vec3(1, 2, 3));
  VisualPoses& poses = engine.Service<VisualPoses>();
  EXPECT_EQ(poses.DrawMatrix(o->GetTransform()), o->GetTransform().LocalToWorld());
  poses.SetProvider(std::make_shared<Raised>());
  EXPECT_EQ(Vec3(poses.DrawMatrix(o->GetTransform())[3]), Vec3(1, 3, 3));
  EXPECT_EQ(o->GetTransform().Position(), Vec3(1, 2, 3)) << "drawing never moves the object";
}

TEST(SpriteStylesTest, RegisteredLooksReplaceAndUnknownNamesFallBack) {
  Engine engine(1);
  SpriteStyles& styles = SpriteStyles::Get();
  SpriteStyle coin;
  coin.shape = SpriteShape::Circle;
  styles.Register("coin", coin);
  coin.color = Vec4(1, 1, 0, 1);
  // The second registration under the same name replaces the first as a whole.
  styles.Register("coin", coin);
  EXPECT_EQ(styles.Find("coin").shape, SpriteShape::Circle);
  EXPECT_EQ(styles.Find("coin").color, Vec4(1, 1, 0, 1));
  EXPECT_TRUE(styles.Contains("coin"));
  EXPECT_FALSE(styles.Contains("chest"));
  // Comparing addresses shows that an unknown name yields the fallback object itself and not
  // merely an equal style.
  EXPECT_EQ(&styles.Find("chest"), &SpriteStyles::Fallback());
}

TEST(RenderSettingsTest, EachSceneHasItsOwnLook) {
  Engine engine(1);
  Scene& first = engine.ReplaceScene("a", 0);
  RenderSettings::Of(first).fog = false;
  EXPECT_FALSE(RenderSettings::Of(first).fog);
  Scene& second = engine.ReplaceScene("b", 1);
  EXPECT_TRUE(RenderSettings::Of(second).fog) << "a new scene starts from the defaults";
}
