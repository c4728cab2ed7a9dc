/*
 * Checks the arithmetic that turns UI layout given in reference pixels into screen rectangles,
 * with the origin at the bottom left and y growing upwards. The scaler tests call ScaleFactor
 * alone, with no engine behind it. The layout tests build elements in a UiFixture and compare
 * hand-computed rectangles with ScreenRect, which computes on the call, and LastScreenRect, which
 * needs a frame to have run first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/CanvasScaler.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

void ExpectRect(const Rect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3) << what;
}

}  // namespace

// For 1080 x 960 the width fits at 1 and the height at 0.5. Halfway in log space is 2^((0 - 1) /
// 2), about 0.707, where a plain average would give 0.75.
TEST(CanvasScaler, MatchesWidthAndHeightInLogSpace) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{540, 960}, 0.5f, 0.5f},              // the default phone window: half the reference
      {{1080, 1920}, 0.5f, 1.0f},            // the reference itself
      {{1080, 960}, 0.5f, std::sqrt(0.5f)},  // other shape: halfway between the two fits
      {{540, 1920}, 0.0f, 0.5f},             // match width
      {{540, 1920}, 1.0f, 1.0f},             // match height
      {{540, 1920}, 7.0f, 1.0f},             // out-of-range weight is clamped
  };
  CanvasScaler scaler;
  scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
  for (const Case& c : cases) {
    // Weight 7 on 540 x 1920 has to be clamped to 1: used as it is, the fits 0.5 and 1 would blend
    // to 2^6 = 64.
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.expected, 1e-5) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  scaler.referenceResolution = Vec2(0.0f);
  EXPECT_EQ(scaler.ScaleFactor({540, 960}), 1.0f) << "a broken reference falls back to one pixel per pixel";
}

// The mode is left at its default, which takes the smaller of the two fits. For 768 x 1024 they
// are 0.711 and 0.533; at 0.533 the height shows exactly 1920 reference pixels and the width 768 /
// 0.533 = 1440.
TEST(CanvasScaler, ShrinksToFitTheWholeReferenceOnEveryScreenShape) {
  struct Case {
    Vec2 screen;
    float expected;
    Vec2 referenceSeen;  // the canvas's size in reference pixels
  };
  const Case cases[] = {
      {{540, 960}, 0.5f, {1080, 1920}},      // the default phone window
      {{540, 1200}, 0.5f, {1080, 2400}},     // a taller phone: more room above and below
      {{720, 1600}, 2.0f / 3.0f, {1080, 2400}},
      {{768, 1024}, 1024.0f / 1920.0f, {1440, 1920}},  // a 3:4 tablet: more room at the sides
      {{1920, 1080}, 0.5625f, {3413.33f, 1920}},       // landscape still shows all of the reference
  };
  CanvasScaler scaler;
  for (const Case& c : cases) {
    const float scale = scaler.ScaleFactor(c.screen);
    EXPECT_NEAR(scale, c.expected, 1e-5) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(c.screen.x / scale, c.referenceSeen.x, 0.01) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(c.screen.y / scale, c.referenceSeen.y, 0.01) << c.screen.x << "x" << c.screen.y;
  }
  EXPECT_EQ(scaler.ScaleFactor({0, 960}), 1.0f) << "an empty screen falls back to one pixel per pixel";
}

TEST(Layout, AnchorsPivotAndSizeOnThePhoneScreen) {
  // 540 x 960 screen, 1080 x 1920 reference: every reference pixel is half a screen pixel.
  struct Case {
    const char* name;
    std::function<RectTransform*(UiFixture&)> build;
    Vec2 min, max;
  };
  const std::vector<Case> cases = {
      {"point anchor at the centre, offset",
       [](UiFixture& f) { return f.Element("e", nullptr, {0.5f, 0.5f}, {200, 100}, {100, -50})->GetComponent<RectTransform>(); },
       {270, 430}, {370, 480}},
      {"top-right corner with its pivot in its corner",
       [](UiFixture& f) {
         auto* r = f.Element("e", nullptr, {1, 1}, {300, 150}, {-20, -40})->GetComponent<RectTransform>();
         // Set after creation, yet it counts, because the rectangle is computed on request. The
         // pivot lands at (540 - 10, 960 - 20) = (530, 940), and the 150 x 75 screen pixels extend
         // left and down from it.
         r->pivot = {1, 1};
         return r;
       },
       {380, 865}, {530, 940}},
      {"stretched across the bottom quarter, narrower by sizeDelta",
       [](UiFixture& f) {
         auto* r = f.Element("e", nullptr, {0, 0}, {-40, 0})->GetComponent<RectTransform>();
         // Between spread anchors the size is added to the anchored span: 540 pixels minus 20
         // leaves 520, and the centred pivot takes 10 from each side.
         r->SetAnchors({0, 0}, {1, 0.25f});
         return r;
       },
       {10, 0}, {530, 240}},
      {"stretched with insets",
       [](UiFixture& f) {
         auto* r = f.Element("e", nullptr, {0, 0}, {0, 0})->GetComponent<RectTransform>();
         r->pivot = {0.2f, 0.9f};  // the pivot does not move a stretched rectangle
         // The insets run left, bottom, right, top. At half scale the right one is 150 pixels and
         // the top one 200, giving 540 - 150 = 390 and 960 - 200 = 760.
         r->Stretch(100, 200, 300, 400);
         return r;
       },
       {50, 100}, {390, 760}},
      {"nested: bottom-left of a stretched parent",
       [](UiFixture& f) {
         GameObject* parent = f.Element("parent", nullptr, {0, 0}, {0, 0});
         parent->GetComponent<RectTransform>()->Stretch(100, 200, 300, 400);
         auto* r = f.Element("child", parent, {0, 0}, {100, 100}, {10, 20})->GetComponent<RectTransform>();
         r->pivot = {0, 0};
         return r;
       },
       {55, 110}, {105, 160}},
      {"scaled parent: the child is placed and sized in its scaled units",
       [](UiFixture& f) {
         GameObject* parent = f.Element("parent", nullptr, {0.5f, 0.5f}, {400, 200});
         // Doubling x widens the parent about its centre to 70..470, so the child's anchor is at x
         // = 470. Its own 50 pixels double to 100, spanning 420..520; y keeps scale 1.
         parent->GetTransform().SetLocalScale({2, 1, 1});
         return f.Element("child", parent, {1, 0.5f}, {100, 100})->GetComponent<RectTransform>();
       },
       {420, 455}, {520, 505}},
      {"an object without a RectTransform passes its parent's rectangle on",
       [](UiFixture& f) {
         GameObject* group = f.scene.CreateObject("group", f.canvas);
         // The centred pivot sits on the canvas's corner, so half of each side falls off the
         // screen; layout does not clip it.
         return f.Element("child", group, {0, 0}, {100, 100})->GetComponent<RectTransform>();
       },
       {-25, -25}, {25, 25}},
  };
  for (const Case& c : cases) {
    UiFixture f;
    RectTransform* r = c.build(f);
    ExpectRect(f.ui.ScreenRect(*r), c.min, c.max, c.name);
    f.Frames();
    ExpectRect(r->LastScreenRect(), c.min, c.max, std::string(c.name) + " (after the frame's layout)");
  }
}

TEST(Layout, FollowsTheScreenSize) {
  UiFixture f;
  GameObject* e = f.Element("e", nullptr, {1, 0}, {200, 200});
  e->GetComponent<RectTransform>()->pivot = {1, 0};
  f.input.SetScreenSize(1080, 1920);
  ExpectRect(f.RectOf(*e->GetComponent<RectTransform>()), {880, 0}, {1080, 200}, "reference-sized screen");
  f.input.SetScreenSize(720, 1280);
  ExpectRect(f.RectOf(*e->GetComponent<RectTransform>()), {720 - 400.0f / 3, 0}, {720, 400.0f / 3}, "2/3 scale");
}

TEST(Layout, TheFramesLayoutIsAfterTheFrameAndQueriesAreAlwaysFresh) {
  UiFixture f;
  RectTransform* r = f.Element("e", nullptr, {0.5f, 0.5f}, {100, 100})->GetComponent<RectTransform>();
  f.Frames();
  ExpectRect(r->LastScreenRect(), {245, 455}, {295, 505}, "laid out");
  r->anchoredPosition = {200, 0};
  ExpectRect(r->LastScreenRect(), {245, 455}, {295, 505}, "the stored rectangle waits for a layout");
  ExpectRect(f.ui.ScreenRect(*r), {345, 455}, {395, 505}, "a query computes it now");
  f.Frames();
  ExpectRect(r->LastScreenRect(), {345, 455}, {395, 505}, "next layout");
}

TEST(Layout, ScreenPivotRoundTripsThroughAScaledNestedParent) {
  UiFixture f;
  GameObject* parent = f.Element("parent", nullptr, {0.25f, 0.75f}, {300, 300}, {40, 10});
  parent->GetTransform().SetLocalScale({1.5f, 0.5f, 1});
  RectTransform* r = f.Element("coin", parent, {0, 1}, {50, 50})->GetComponent<RectTransform>();
  r->pivot = {0.3f, 0.6f};
  // The setter has to undo the parent's scale and the child's anchor to find the anchoredPosition.
  // The parent's x and y factors differ, so mixed-up axes would show.
  f.ui.SetScreenPivot(*r, {100, 200});
  const Vec2 p = f.ui.ScreenPivot(*r);
  EXPECT_NEAR(p.x, 100, 1e-3);
  EXPECT_NEAR(p.y, 200, 1e-3);
  const Rect rect = f.ui.ScreenRect(*r);
  // The width is 50 * 0.5 * 1.5 = 37.5 pixels, of which 0.3 lies left of the pivot: 100 - 11.25 =
  // 88.75.
  EXPECT_NEAR(rect.min.x, 100 - 0.3f * 50 * 0.5f * 1.5f, 1e-3) << "the pivot's fractions of the scaled size";
}

TEST(Layout, ARectangleUnderNoCanvasIsEmpty) {
  UiFixture f;
  RectTransform* loose = f.scene.CreateObject("loose")->AddComponent<RectTransform>(Vec2(0.5f), Vec2(100, 100));
  const Rect r = f.ui.ScreenRect(*loose);
  EXPECT_EQ(r.min, Vec2(0.0f));
  EXPECT_EQ(r.max, Vec2(0.0f));
  f.ui.SetScreenPivot(*loose, {10, 10});
  EXPECT_EQ(loose->anchoredPosition, Vec2(0.0f)) << "nothing to place it against";
}

TEST(Layout, CanvasesDrawBySortOrderThenCreation) {
  UiFixture f;  // "Canvas", order 0
  // Created before Later but drawn after it, so creation order alone would fail the test.
  GameObject* top = f.MakeCanvas("Top", 5);
  GameObject* later = f.MakeCanvas("Later", 0);
  GameObject* hidden = f.MakeCanvas("Hidden", 9);
  hidden->SetActive(false);
  GameObject* nested = f.scene.CreateObject("Nested", f.canvas);
  // The highest order, yet left out: a canvas under another canvas is not listed on its own, and
  // neither is the inactive Hidden.
  nested->AddComponent<Canvas>(99);
  const std::vector<Canvas*> order = f.ui.CanvasesInDrawOrder(f.scene);
  // Stops the test on a wrong count, since the lines below index three entries.
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(&order[0]->GetGameObject(), f.canvas);
  EXPECT_EQ(&order[1]->GetGameObject(), later);
  EXPECT_EQ(&order[2]->GetGameObject(), top);
}
