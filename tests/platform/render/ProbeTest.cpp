// Pixel probes of fixed little scenes, in both GL profiles: what a player would see, checked
// where it must be and where it must not.
#include <gtest/gtest.h>

#include <functional>

#include "platform/camera/Camera.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/ParticleRenderer.h"
#include "platform/fx/PrimitiveObject.h"
#include "platform/fx/RenderSettings.h"
#include "platform/fx/RoadRibbon.h"
#include "platform/fx/VisualPoses.h"
#include "platform/math/Rotation.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTextLabel.h"
#include "tests/platform/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

const Vec3 kBlue(0.0f, 0.0f, 1.0f);
// Unlit this is about (230, 26, 26). Reddish asks for red above 120 and the others below 70, which
// leaves room for shading to darken a surface.
const Vec4 kRed(0.9f, 0.1f, 0.1f, 1.0f);

class Probe : public ProbeTestBase {
 public:
  // A canvas whose reference pixels are screen pixels, for exact rectangles.
  GameObject* PixelCanvas() {
    GameObject* canvas = S().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    return canvas;
  }
  // The parent may be the canvas or another element, as in the group test. Zeroing the pivot makes
  // the position the bottom left corner, so a test can compute the covered pixels directly from
  // its arguments.
  GameObject* Element(GameObject* canvas, Vec2 bottomLeft, Vec2 size) {
    GameObject* o = S().CreateObject("element", canvas);
    auto* rect = o->AddComponent<RectTransform>(Vec2(0.0f), size, bottomLeft);
    rect->pivot = Vec2(0.0f);
    return o;
  }
  // The profile is part of the name so that the second profile's picture does not overwrite the
  // first one's.
  std::string Name(const char* what) { return std::string(what) + "_" + ProfileName(GetParam()); }

};

}  // namespace

TEST_P(Probe, RedBoxInTheMiddleOfABlueSky) {
  AddProbeCamera(S(), kBlue);
  Thing(PrimitiveType::Box, Vec3(0.0f), kRed, Vec3(2.0f));
  const PixelImage image = f->Capture();
  KeepForInspection(image, Name("red_box"));
  // The size is asserted before any probe, because the fixed coordinates below only mean the
  // middle and the corners in a picture of 540 by 960.
  ASSERT_EQ(image.width, 540);
  ASSERT_EQ(image.height, 960);
  EXPECT_TRUE(Reddish(image.At(270, 480))) << Px(image.At(270, 480));
  EXPECT_TRUE(Bluish(image.At(2, 2)));
  EXPECT_TRUE(Bluish(image.At(537, 957)));
}

TEST_P(Probe, EveryKindOfDrawableShowsWhereItIs) {
  struct Case {
    const char* name;
    // Takes the test itself rather than a scene, because the scene is replaced for each case. S()
    // and Thing() look it up through the current fixture when the builder runs.
    std::function<void(Probe&)> build;
  };
  const std::vector<Case> cases{
      {"box", [](Probe& p) { p.Thing(PrimitiveType::Box, Vec3(0.0f), kRed); }},
      {"sphere", [](Probe& p) { p.Thing(PrimitiveType::Sphere, Vec3(0.0f), kRed); }},
      {"capsule", [](Probe& p) { p.Thing(PrimitiveType::Capsule, Vec3(0.0f), kRed); }},
      {"cylinder", [](Probe& p) { p.Thing(PrimitiveType::Cylinder, Vec3(0.0f), kRed); }},
      // A plane faces +Y: turned to face the camera.
      {"plane", [](Probe& p) {
         // Turning by -90 degrees about X takes the plane's +Y face to -Z, towards the camera at z
         // -5. The scale of 0.2 keeps it clear of the corner that must still show sky.
         p.Thing(PrimitiveType::Plane, Vec3(0.0f), kRed, Vec3(0.2f))->GetTransform().SetEulerAngles(Vec3(-90, 0, 0));
       }},
      {"road", [](Probe& p) {
         // Seen from above: a road across the view, below the camera.
         const std::vector<Vec3> points{Vec3(-3, -1, 0), Vec3(0, -1, 0), Vec3(3, -1, 0)};
         // One rotation for each point. A turn of 90 degrees about Y takes +Z to +X, the direction
         // in which the points run.
         const std::vector<Quat> rotations(3, EulerRotation(Vec3(0, 90, 0)));
         auto mesh = std::make_shared<const Mesh>(BuildRoadRibbon(points, rotations, 8.0f, 0.5f));
         GameObject* road = p.S().CreateObject("road");
         road->AddComponent<MeshRenderer>(mesh)->GetMaterial()->SetColor(kRed);
         // The points were built at y -1, so this lift puts them at 0.25 in the world, while the
         // camera's eye is at y 0.
         road->GetTransform().SetPosition(Vec3(0, 1.25f, 0));  // top a little above the eye
       }},
      {"rope strip", [](Probe& p) {
         GameObject* rope = p.S().CreateObject("rope");
         auto* r = rope->AddComponent<MeshRenderer>();
         // The middle point is the origin, so the strip crosses the centre pixel. It runs from
         // lower left to upper right and therefore misses the upper left corner probed below.
         r->SetStrip({Vec3(-1, -1, 0), Vec3(0, 0, 0), Vec3(1, 1, 0)}, 0.3f);
         r->GetMaterial()->SetColor(kRed);
       }},
      {"particles", [](Probe& p) {
         GameObject* burst = p.S().CreateObject("burst");
         auto* r = burst->AddComponent<ParticleRenderer>();
         // The particle itself carries plain white, so the red looked for has to come from the
         // material's colour.
         r->Particles().push_back({Vec3(0.0f), 0.5f, Vec4(1.0f)});
         r->GetMaterial()->SetColor(kRed);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old fixture is destroyed before the new one is built. Assigning alone would construct
    // the new window and context while the previous ones were still alive.
    f.reset();
    f = std::make_unique<GlFixture>(GetParam());
    // SetUp checked only the first fixture. A failed assertion here leaves the whole test, so the
    // remaining cases do not run.
    ASSERT_TRUE(f->Ok()) << f->error;
    AddProbeCamera(S(), kBlue);
    c.build(*this);
    const PixelImage image = f->Capture();
    EXPECT_TRUE(Reddish(image.At(270, 480))) << Px(image.At(270, 480));
    // Sky in the upper left corner shows that the drawable did not simply fill the view.
    EXPECT_TRUE(Bluish(image.At(5, 950)));
  }
}

TEST_P(Probe, ThingsReachingIntoTheViewAreDrawnAndThingsBehindAreNot) {
  AddProbeCamera(S(), kBlue);
  // Its centre is off the right edge; its left part is in view.
  Thing(PrimitiveType::Box, Vec3(3.5f, 0.0f, 0.0f), kRed, Vec3(4.0f));
  // It spans z -22 to -18, with the camera at -5. Were it drawn, it would be projected around the
  // middle of the screen, which is why the centre pixel must stay blue.
  Thing(PrimitiveType::Box, Vec3(0.0f, 0.0f, -20.0f), Vec4(0, 1, 0, 1), Vec3(4.0f));  // behind the camera
  const PixelImage image = f->Capture();
  const glm::u8vec4 edge = image.At(535, 480);  // the box's side, turned from the sun
  // Looser than Reddish, which wants red above 120: this face gets less light, so only the
  // dominance of red is asked for.
  EXPECT_TRUE(edge.r > 80 && edge.g < 40 && edge.b < 40) << Px(edge);
  EXPECT_TRUE(Bluish(image.At(270, 480)));
}

TEST_P(Probe, TextIsDarkInsideItsRectangleAndNowhereElse) {
  AddProbeCamera(S(), Vec3(1.0f));
  GameObject* canvas = PixelCanvas();
  // The same two vectors place the text and later sort the dark pixels into inside and outside, so
  // the two cannot drift apart.
  const Vec2 at(70, 420), size(400, 120);
  Text* text = Element(canvas, at, size)->AddComponent<Text>("Hello", 80.0f);
  text->color = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
  const PixelImage image = f->Capture();
  KeepForInspection(image, Name("text"));
  int inside = 0, outside = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // Black text on white: pixels at or above 100 are background or the faint rim of a stroke
      // and are not counted for either side.
      if (Luma(image.At(x, y)) >= 100) continue;
      const bool in = x >= at.x && x < at.x + size.x && y >= at.y && y < at.y + size.y;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 2000) << "the letters' strokes";
  EXPECT_EQ(outside, 0);
}

TEST_P(Probe, HalfAFillAmountDrawsHalfTheImage) {
  AddProbeCamera(S(), kBlue);
  GameObject* canvas = PixelCanvas();
  for (float fill : {0.5f, 0.0f, 1.0f}) {
    SCOPED_TRACE(fill);
    // Iterates over a copy of the child list, because destroying a child may change the canvas's
    // own list during the loop.
    for (GameObject* child : std::vector<GameObject*>(canvas->Children())) S().Destroy(child);
    Image* bar = Element(canvas, Vec2(100, 400), Vec2(300, 100))->AddComponent<Image>("", Vec4(1, 0, 0, 1));
    bar->fillAmount = fill;
    const PixelImage image = f->Capture();
    int red = 0;
    // Counts along one row at half the bar's height, y 400 to 500. The bar is 300 wide, so fills
    // of 0.5, 0 and 1 should give 150, 0 and 300 red pixels, with one pixel allowed for rounding
    // at the edge.
    for (int x = 0; x < image.width; ++x) red += image.At(x, 450).r > 200 && image.At(x, 450).b < 50;
    EXPECT_NEAR(red, 300.0f * fill, 1.0f);
    // The exact comparison is sound: 0.5 has an exact float form and comes from the same literal.
    // At this fill the bar should cover x 100 to 250, so 110 is drawn and 390 is not.
    if (fill == 0.5f) {
      EXPECT_TRUE(image.At(110, 450).r > 200);
      EXPECT_TRUE(Bluish(image.At(390, 450))) << "the right half is not drawn";
    }
  }
}

TEST_P(Probe, SpritesAreTheirShapesAndPlainImagesAreRectangles) {
  AddProbeCamera(S(), kBlue);
  struct Case {
    const char* sprite;
    SpriteShape shape;
    // Whether the pixel just inside the rectangle's bottom left corner is painted, which is what
    // tells a full rectangle from the shapes that leave their corners empty.
    bool cornerDrawn;
  };
  const Case cases[] = {{"", SpriteShape::RoundedRect, true},
                        {"round", SpriteShape::RoundedRect, false},
                        {"pill", SpriteShape::Pill, false},
                        {"circle", SpriteShape::Circle, false},
                        {"star", SpriteShape::Star, false}};
  GameObject* canvas = PixelCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("sprite '") + c.sprite + "'");
    SpriteStyle look;
    look.shape = c.shape;
    look.cornerRadius = 0.3f;
    if (*c.sprite) SpriteStyles::Get().Register(c.sprite, look);
    for (GameObject* child : std::vector<GameObject*>(canvas->Children())) S().Destroy(child);
    Element(canvas, Vec2(120, 380), Vec2(300, 200))->AddComponent<Image>(c.sprite, Vec4(1, 0, 0, 1));
    const PixelImage image = f->Capture();
    EXPECT_EQ(image.At(270, 480).r, 255) << "the middle is the sprite's colour";
    // The element starts at (120, 380), so this probe is two pixels in from both edges. The test
    // goes both ways: a shape that should leave the corner empty fails if it is painted.
    EXPECT_EQ(image.At(122, 382).r > 200, c.cornerDrawn) << Px(image.At(122, 382));
    EXPECT_TRUE(Bluish(image.At(110, 480))) << "nothing outside the rectangle";
  }
}

TEST_P(Probe, GroupOpacityLetsWhatIsBehindShowThrough) {
  AddProbeCamera(S(), kBlue);
  GameObject* canvas = PixelCanvas();
  GameObject* group = Element(canvas, Vec2(0, 0), Vec2(540, 960));
  // The image below keeps an alpha of 1, so the transparency seen can only come from the group
  // being applied to its child.
  group->AddComponent<CanvasGroup>(0.5f);
  GameObject* image = S().CreateObject("image", group);
  image->AddComponent<RectTransform>()->Stretch();
  image->AddComponent<Image>("", Vec4(1, 0, 0, 1));
  const glm::u8vec4 p = f->Capture().At(270, 480);
  // Half of red 255 over half of blue 255 gives 127.5 in each channel. The tolerance covers
  // rounding and small blending differences.
  EXPECT_NEAR(p.r, 128, 3) << Px(p);
  EXPECT_NEAR(p.b, 128, 3) << Px(p);
}

TEST_P(Probe, LabelReadsRightFromItsFront) {
  // An "L" facing the camera: its upright stroke must be on the reader's left.
  AddProbeCamera(S(), kBlue);
  GameObject* label = S().CreateObject("label");
  // The camera is at z -5, so facing -Z turns the label's front towards it.
  label->GetTransform().SetRotation(FacingRotation(Vec3(0, 0, -1)));
  auto* text = label->AddComponent<WorldTextLabel>("L", 3.0f);
  text->color = Vec4(1.0f);
  const PixelImage image = f->Capture();
  KeepForInspection(image, Name("label"));
  // The bounds start inside out. If no white pixel is found, maxX stays -1 and minX stays 540, and
  // the assertion after the loop fails before the bounds are used.
  int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y).r > 200 && image.At(x, y).g > 200) {
        // Red and green must both be high to get here, which rules out the blue sky and leaves the
        // white letter.
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  ASSERT_GT(maxX, minX) << "the label is drawn";
  // Two thirds up the letter only the upright stroke is white.
  const int row = minY + (maxY - minY) * 2 / 3;
  int left = 0, right = 0;
  for (int x = minX; x <= maxX; ++x)
    if (image.At(x, row).r > 200 && image.At(x, row).g > 200) (x < (minX + maxX) / 2 ? left : right)++;
  EXPECT_GT(left, 10);
  EXPECT_EQ(right, 0) << "mirrored: the label reads backwards";
}

TEST_P(Probe, MovingThingsCastABlobShadowOnWhatIsBelow) {
  AddProbeCamera(S(), kBlue);
  GameObject* camera = S().Find("Camera");
  camera->GetTransform().SetPositionAndRotation(Vec3(0, 6, -6), FacingRotation(Vec3(0, -6, 6)));
  Thing(PrimitiveType::Plane, Vec3(0.0f), Vec4(0.8f, 0.8f, 0.8f, 1.0f));
  GameObject* ball = Thing(PrimitiveType::Sphere, Vec3(-2.0f, 0.8f, 0.0f), kRed);
  GameObject* still = Thing(PrimitiveType::Sphere, Vec3(2.0f, 0.8f, 0.0f), kRed);
  ball->GetComponent<MeshRenderer>()->SetCastsBlobShadow(true);
  // The control: a twin of the ball, mirrored to the other side of the view and differing only in
  // this flag, which is set explicitly so that the default does not matter.
  still->GetComponent<MeshRenderer>()->SetCastsBlobShadow(false);
  f->engine.RunFrame(1.0 / 60.0);
  // The ground just in front of the spot below each ball, where the camera sees it.
  const Camera* cam = camera->GetComponent<Camera>();
  const Vec2 screen(540, 960);
  const auto probe = [&](Vec3 world) { const Vec3 p = cam->WorldToScreenPoint(world, screen); return glm::ivec2(p.x, p.y); };
  const PixelImage image = f->Capture();
  KeepForInspection(image, Name("blob_shadow"));
  const glm::ivec2 underBall = probe(Vec3(-2.0f, 0.0f, -0.3f)), underStill = probe(Vec3(2.0f, 0.0f, -0.3f));
  // Lies midway between the two balls, at the same depth as the other two probes, as the
  // unshadowed ground they are compared with.
  const glm::ivec2 open = probe(Vec3(0.0f, 0.0f, -0.3f));
  EXPECT_LT(Luma(image.At(underBall.x, underBall.y)) + 25, Luma(image.At(open.x, open.y)));
  EXPECT_NEAR(Luma(image.At(underStill.x, underStill.y)), Luma(image.At(open.x, open.y)), 6);
}

TEST_P(Probe, FarThingsFadeIntoTheHorizon) {
  AddProbeCamera(S(), kBlue);
  // The near box is about 5 units from the camera, before the fog starts. The far one is more than
  // 80 away, past its end, so it should take on the fog colour entirely, which is the sky's blue.
  RenderSettings::Of(S()).fogStart = 10.0f;
  RenderSettings::Of(S()).fogEnd = 60.0f;
  Thing(PrimitiveType::Box, Vec3(1.0f, 0.0f, 0.0f), kRed);
  Thing(PrimitiveType::Box, Vec3(-14.0f, 0.0f, 80.0f), kRed, Vec3(6.0f));
  const PixelImage image = f->Capture();
  const Camera* cam = S().Find("Camera")->GetComponent<Camera>();
  const Vec3 near = cam->WorldToScreenPoint(Vec3(1.0f, 0.0f, -0.5f), Vec2(540, 960));
  // The far box is 6 deep and centred at z 80, so its front face is at 77.
  const Vec3 far = cam->WorldToScreenPoint(Vec3(-14.0f, 0.0f, 77.0f), Vec2(540, 960));
  EXPECT_TRUE(Reddish(image.At(near.x, near.y)));
  EXPECT_TRUE(Bluish(image.At(far.x, far.y))) << Px(image.At(far.x, far.y));
}

namespace {
class ShiftedRight : public VisualPoseProvider {
 public:
  Mat4 DrawMatrix(const Transform& t) const override {
    Mat4 m = t.LocalToWorld();
    // Column 3 of a glm matrix is the translation. Adding to it moves the drawing one unit along
    // the world's X, whatever the object's rotation or scale, and m is a copy, so the transform is
    // untouched.
    m[3].x += 1.0f;
    return m;
  }
};
}  // namespace

TEST_P(Probe, DrawingFollowsTheVisualPoseProvider) {
  AddProbeCamera(S(), kBlue);
  GameObject* box = Thing(PrimitiveType::Box, Vec3(0.0f), kRed);
  // The box is one unit wide, so a shift of one unit takes it to x 0.5 to 1.5 and clears the
  // centre pixel completely.
  f->engine.Service<VisualPoses>().SetProvider(std::make_shared<ShiftedRight>());
  const PixelImage image = f->Capture();
  const Camera* cam = S().Find("Camera")->GetComponent<Camera>();
  const Vec3 drawnAt = cam->WorldToScreenPoint(Vec3(1.0f, 0.0f, -0.5f), Vec2(540, 960));
  EXPECT_TRUE(Bluish(image.At(270, 480))) << "not drawn where the transform is";
  EXPECT_TRUE(Reddish(image.At(drawnAt.x, drawnAt.y))) << "drawn where the provider says";
  // The provider may change only where things are drawn. Writing its pose back to the transform
  // would move the object itself.
  EXPECT_EQ(box->GetTransform().Position(), Vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Profiles, Probe, ::testing::Values(GlProfile::Core, GlProfile::ES),
                         [](const auto& info) { return ProfileName(info.param); });
