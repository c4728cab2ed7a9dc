// Pixel probes of what is drawn over what: blob shadows on the surfaces under a body and nowhere
// else, the sky only where nothing is, the canvas in its list order.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/fx/PrimitiveObject.h"
#include "platform/fx/RenderSettings.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/math/Rotation.h"
#include "platform/render/BlobShadows.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderFixture.h"

using namespace engine;
using namespace rendertest;

namespace {

// Full blue gives exactly (0, 0, 255), comfortably inside what Bluish accepts, so sky pixels can
// be told from the red and grey things by colour alone.
const Vec3 kBlue(0.0f, 0.0f, 1.0f);
const Vec4 kRed(0.9f, 0.1f, 0.1f, 1.0f);
// The three channels are equal on purpose: a pixel whose green stands well above its red cannot be
// this ground, and the ramp test relies on that.
const Vec4 kGrey(0.8f, 0.8f, 0.8f, 1.0f);
// Must equal the fixture's default window size, because points projected with it are used directly
// as pixel coordinates in the captured picture.
const Vec2 kScreen(540, 960);

class Layering : public ProbeTestBase {
 public:
  // A unit-sized red sphere with its blob shadow switched on. The flag is set explicitly, so the
  // tests do not depend on the renderer's default.
  GameObject* Caster(Vec3 at) {
    GameObject* o = Thing(PrimitiveType::Sphere, at, kRed);
    o->GetComponent<MeshRenderer>()->SetCastsBlobShadow(true);
    return o;
  }
  // The probe camera up and behind, looking down at the origin as the race camera does.
  Camera* RaceView() {
    AddProbeCamera(S(), kBlue);
    GameObject* camera = S().Find("Camera");
    // The direction (0, -6, 6) is the origin minus the camera's position, so the view is centred
    // on the origin at 45 degrees down. With x at 0, the view is also symmetrical left to right.
    camera->GetTransform().SetPositionAndRotation(Vec3(0, 6, -6), FacingRotation(Vec3(0, -6, 6)));
    return camera->GetComponent<Camera>();
  }
  // Projects a world point and drops the fraction to get a whole pixel. Nothing clamps the result,
  // so the point has to be in front of the camera and inside the view.
  glm::ivec2 Pixel(const Camera* cam, Vec3 world) {
    const Vec3 p = cam->WorldToScreenPoint(world, kScreen);
    return glm::ivec2(p.x, p.y);
  }
  int LumaAt(const PixelImage& image, glm::ivec2 p) { return Luma(image.At(p.x, p.y)); }
  std::string Name(const char* what) { return std::string(what) + "_" + ProfileName(GetParam()); }

};

}  // namespace

TEST_P(Layering, ABlobShadowFallsOnTheRampUnderABodyAndNowhereElse) {
  const Camera* cam = RaceView();
  Thing(PrimitiveType::Plane, Vec3(0.0f), kGrey);
  // A green ramp rising along +Z across the middle of the view, under the body.
  GameObject* ramp = Thing(PrimitiveType::Box, Vec3(0.0f, 0.5f, 0.0f), Vec4(0.5f, 0.9f, 0.5f, 1.0f), Vec3(6.0f, 0.1f, 3.0f));
  // With -15 degrees about X the +Z end is lifted and the -Z end dips, so the slope faces the
  // camera, which looks from -Z.
  ramp->GetTransform().SetRotation(EulerRotation(Vec3(-15.0f, 0.0f, 0.0f)));
  GameObject* body = Caster(Vec3(-1.5f, 1.4f, 0.0f));
  const PixelImage lit = f->Capture();
  KeepForInspection(lit, Name("ramp_shadow"));
  // Only the flag changes between the two captures. The body stays in place, so any difference
  // between the pictures comes from its shadow and not from the body's own pixels.
  body->GetComponent<MeshRenderer>()->SetCastsBlobShadow(false);
  const PixelImage clean = f->Capture();

  // Every pixel the shadow changed lies in the body's patch of screen; the darkest is on the
  // ramp, and the same spot across the ramp is untouched.
  const Vec3 c = body->GetTransform().Position();
  const Mat4 viewProjection = cam->ProjectionMatrix(kScreen.x / kScreen.y) * cam->ViewMatrix();
  // The reach starts half a unit under the body's centre, at y 0.9 for a centre at 1.4. Projecting
  // it with the probe camera's own matrices gives the one screen rectangle where the shadow may
  // change anything.
  const ScreenRect patch = ProjectedRect(BlobReach(Vec4(c.x, c.y - 0.5f, c.z, 0.55f)), viewProjection, kScreen);
  int changed = 0, outside = 0, most = 0;
  glm::ivec2 darkest(0);
  for (int y = 0; y < lit.height; ++y)
    for (int x = 0; x < lit.width; ++x) {
      // Positive where the shadow made the pixel darker. The strict comparison below keeps the
      // first of equally dark pixels.
      const int change = Luma(clean.At(x, y)) - Luma(lit.At(x, y));
      if (change > most) most = change, darkest = glm::ivec2(x, y);
      // Differences of up to two luma steps count as unchanged. The absolute value means that a
      // pixel the shadow brightened would be counted too.
      if (std::abs(change) <= 2) continue;
      ++changed;
      // The rectangle is half open: x0 and y0 belong to it, x1 and y1 do not.
      outside += !(x >= patch.x0 && x < patch.x1 && y >= patch.y0 && y < patch.y1);
    }
  EXPECT_GT(changed, 500);
  EXPECT_EQ(outside, 0) << "of " << changed << " darkened pixels";
  EXPECT_GT(most, 25);
  // The surface is identified in the picture without the shadow, where its colour is undimmed. The
  // ramp is greener than red, while the ground is neutral grey.
  const glm::u8vec4 under = clean.At(darkest.x, darkest.y);
  EXPECT_TRUE(under.g > under.r + 40) << "the shadow is on the ramp: " << Px(under);
  // Mirrors the pixel about the vertical centre line: in a picture 540 wide, x 200 becomes 339.
  // Camera and ramp are both centred on x 0, so this lands on the ramp at the same height, away
  // from the body on the left.
  const glm::ivec2 across(lit.width - 1 - darkest.x, darkest.y);
  EXPECT_NEAR(LumaAt(lit, across), LumaAt(clean, across), 1);
  EXPECT_LT(LumaAt(lit, darkest) + 25, LumaAt(lit, across));
}

TEST_P(Layering, TwoBodiesOverOneSpotDarkenItNoMoreThanOne) {
  const Camera* cam = RaceView();
  Thing(PrimitiveType::Plane, Vec3(0.0f), kGrey);
  Caster(Vec3(0.0f, 0.8f, 0.0f));
  // The spot is moved 0.3 towards the camera from the point right below the body. The open point
  // has the same height and depth but lies three units to the side, so it shows the same ground
  // without shadow.
  const glm::ivec2 spot = Pixel(cam, Vec3(0.0f, 0.0f, -0.3f)), open = Pixel(cam, Vec3(3.0f, 0.0f, -0.3f));
  const PixelImage one = f->Capture();
  // Offset by only 0.05, so the two shadows overlap almost entirely. If they multiplied, a spot
  // dimmed from 200 to 150 by one would fall to about 112 with two, far beyond the tolerance of 3.
  Caster(Vec3(0.05f, 0.8f, 0.0f));
  const PixelImage two = f->Capture();
  // Proves first that one body darkens the spot at all. Without this the comparison below would
  // also hold with no shadows drawn.
  EXPECT_LT(LumaAt(one, spot) + 25, LumaAt(one, open));
  EXPECT_NEAR(LumaAt(two, spot), LumaAt(one, spot), 3) << "the darkest shadow, not one over the other";
}

TEST_P(Layering, ABodyFarFromTheRoadCastsNothingOnIt) {
  const Camera* cam = RaceView();
  Thing(PrimitiveType::Plane, Vec3(0.0f), kGrey);
  const PixelImage clean = f->Capture();
  Caster(Vec3(0.0f, 9.0f, 0.0f));  // high above the road: its shadow has faded out
  const PixelImage high = f->Capture();
  // The body at y 9 is above the camera at y 6, so it cannot come between the camera and this
  // spot. A difference here could only come from its shadow.
  const glm::ivec2 spot = Pixel(cam, Vec3(0.0f, 0.0f, -0.3f));
  EXPECT_NEAR(LumaAt(high, spot), LumaAt(clean, spot), 1);
}

TEST_P(Layering, TheSkyShowsWhereNothingIsAndBehindWhatIsSeeThrough) {
  AddProbeCamera(S(), kBlue);
  Thing(PrimitiveType::Box, Vec3(-1.5f, 0.0f, 0.0f), kRed);
  Thing(PrimitiveType::Box, Vec3(1.5f, 0.0f, 0.0f), Vec4(0.9f, 0.1f, 0.1f, 0.5f));
  const PixelImage image = f->Capture();
  KeepForInspection(image, Name("sky_behind"));
  const Camera* cam = S().Find("Camera")->GetComponent<Camera>();
  // Aims at the middle of the box's front face, half a unit nearer than its centre. Away from the
  // view's axis, perspective puts the two at different pixels.
  const Vec3 solid = cam->WorldToScreenPoint(Vec3(-1.5f, 0.0f, -0.5f), kScreen);
  const Vec3 glass = cam->WorldToScreenPoint(Vec3(1.5f, 0.0f, -0.5f), kScreen);
  EXPECT_TRUE(Reddish(image.At(solid.x, solid.y))) << Px(image.At(solid.x, solid.y));
  const glm::u8vec4 mixed = image.At(glass.x, glass.y);
  // Red and blue must both be clearly present: an opaque box would lose the blue, and one that was
  // not drawn would lose the red.
  EXPECT_TRUE(mixed.r > 80 && mixed.b > 80 && mixed.g < 60) << "red over the blue sky: " << Px(mixed);
  EXPECT_TRUE(Bluish(image.At(270, 900)));
  EXPECT_TRUE(Bluish(image.At(5, 5)));
}

TEST_P(Layering, CanvasItemsCoverOneAnotherInListOrderWhateverTheirKind) {
  AddProbeCamera(S(), kBlue);
  GameObject* canvas = S().CreateObject("Canvas");
  canvas->AddComponent<RectTransform>()->Stretch();
  canvas->AddComponent<Canvas>();
  // With the pivot at zero, the position given is the element's bottom left corner. Each call adds
  // a child to the canvas, so the order of the calls below is the order being tested.
  const auto element = [&](Vec2 bottomLeft, Vec2 size) {
    GameObject* o = S().CreateObject("element", canvas);
    o->AddComponent<RectTransform>(Vec2(0.0f), size, bottomLeft)->pivot = Vec2(0.0f);
    return o;
  };
  // A red panel, black text across it, then a green disc over the text's right half.
  element(Vec2(50, 400), Vec2(440, 160))->AddComponent<Image>("", Vec4(1, 0, 0, 1));
  element(Vec2(50, 400), Vec2(440, 160))->AddComponent<Text>("MMMMMM", 120.0f)->color = Vec4(0, 0, 0, 1);
  SpriteStyle disc;
  disc.shape = SpriteShape::Circle;
  SpriteStyles::Get().Register("layering_disc", disc);
  element(Vec2(270, 380), Vec2(200, 200))->AddComponent<Image>("layering_disc", Vec4(0, 1, 0, 1));
  const PixelImage image = f->Capture();
  KeepForInspection(image, Name("canvas_order"));
  int darkLeft = 0, darkRight = 0, greenRight = 0;
  // The scan stays inside the panel, which spans x 50 to 490 and y 400 to 560. That matters
  // because pure blue has a luma of only 29 and would count as dark, while the panel's red has 76.
  for (int y = 420; y < 540; ++y)
    for (int x = 60; x < 480; ++x) {
      const glm::u8vec4 p = image.At(x, y);
      const bool dark = Luma(p) < 40;
      // The disc has its centre at (370, 480) and a radius of 100. Testing within 90 keeps its
      // soft edge out of the counts.
      const bool inDisc = glm::length(Vec2(x, y) - Vec2(370, 480)) < 90.0f;
      // Stops ten pixels short of the disc's left edge at 270, so only text over the bare panel is
      // counted.
      if (x < 260) darkLeft += dark;
      if (inDisc) {
        darkRight += dark;
        greenRight += p.g > 200 && p.r < 50;
      }
    }
  EXPECT_GT(darkLeft, 1000) << "the text over the panel";
  EXPECT_EQ(darkRight, 0) << "the disc hides the text under it";
  // Cut to the 120 scanned rows, the circle of radius 90 holds roughly 19,900 pixels, so the bound
  // leaves room without accepting a disc that is largely covered.
  EXPECT_GT(greenRight, 15000);
  EXPECT_EQ(image.At(60, 410).r, 255) << "the panel's corner";
  EXPECT_TRUE(Bluish(image.At(270, 300))) << "nothing below the panel";
}

// Runs each case above once per profile, with the profile's name as the suffix of the test's name.
// gtest requires these suffixes to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Profiles, Layering, ::testing::Values(GlProfile::Core, GlProfile::ES),
                         [](const auto& info) { return ProfileName(info.param); });
