/*
 * Drives a whole engine with injected pointer and key events and counts the clicks that buttons
 * report, to fix when a click is delivered, which button gets it and what cancels it. Injected
 * events wait for the next frame, so where the frames are run between press and release decides
 * what a test means. Many taps land at (270, 480), the centre of the 540 x 960 screen and of a
 * button made with the fixture's defaults, which spans x 170 to 370 and y 430 to 530.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

using Journal = std::vector<std::string>;

// Marks the moment of the EachFrame callbacks in the same journal the click action writes to, so
// the order of entries shows which came first. The journal is held by reference and must outlive
// the last frame that runs the probe.
class FrameProbe : public Component {
 public:
  explicit FrameProbe(Journal& j) : j_(j) {}
  void EachFrame() override { j_.push_back("EachFrame"); }

 private:
  Journal& j_;
};

}  // namespace

TEST(Clicks, ATapClicksOnceAtTheStartOfTheFrameAfterTheRelease) {
  UiFixture f;
  Journal j;
  uint64_t clickFrame = 0;
  Button* b = f.Element("play", nullptr, {0.5f, 0.5f}, {400, 200})->AddComponent<Button>();
  b->AddClickAction([&] {
    j.push_back("click");
    clickFrame = f.engine.GetTime().FrameCount();
  });
  f.scene.CreateObject("probe")->AddComponent<FrameProbe>(j);
  f.Frames();
  const Vec2 centre = f.RectOf(*b).Center();
  EXPECT_EQ(centre, Vec2(270, 480));

  f.input.InjectPointerDown(centre);
  f.Frames();
  EXPECT_EQ(f.ui.ClickCount(), 0u) << "the press alone clicks nothing";
  j.clear();
  f.input.InjectPointerUp(centre);
  // Read before the frame runs. The click must see a count one higher, so the counter has already
  // advanced when clicks are delivered.
  const uint64_t injectedAfter = f.engine.GetTime().FrameCount();
  f.Frames();
  EXPECT_EQ(j, (Journal{"click", "EachFrame"})) << "delivered before the frame's EachFrame callbacks";
  EXPECT_EQ(clickFrame, injectedAfter + 1);
  f.Frames(3);
  EXPECT_EQ(f.ui.ClickCount(), 1u);
}

// Looking only at the pointer's state at the end of a frame would find it up and miss these taps.
// The second frame queues four events over two buttons, and each release must pair with the press
// just before it: play goes from 1 to 2 and settings from 0 to 1.
TEST(Clicks, APressAndAReleaseInOneFrameStillClick) {
  UiFixture f;
  int play = 0, settings = 0;
  Button* a = f.MakeButton("play", play, nullptr, {0.5f, 0.5f});
  Button* b = f.MakeButton("settings", settings, nullptr, {0.5f, 0.2f});
  f.input.InjectPointerDown(f.RectOf(*a).Center());
  f.input.InjectPointerUp(f.RectOf(*a).Center());
  f.Frames();
  EXPECT_EQ(play, 1);
  // Two quick taps inside one frame are two clicks.
  for (Button* target : {a, b}) {
    f.input.InjectPointerDown(f.RectOf(*target).Center());
    f.input.InjectPointerUp(f.RectOf(*target).Center());
  }
  f.Frames();
  EXPECT_EQ(play, 2);
  EXPECT_EQ(settings, 1);
}

// Each case changes something just before the press or just before the release, with one frame run
// in between. A button switched off at the press gets no click even if it is usable again by the
// release, and the reverse holds too.
TEST(Clicks, OnlyAPressAndReleaseOverTheSameLiveInteractableButtonClick) {
  enum class Release { OverA, OverB, Nowhere };
  struct Case {
    const char* name;
    std::function<void(UiFixture&, Button& a)> beforePress, beforeRelease;
    Release at;
    int expected;
  };
  auto nothing = [](UiFixture&, Button&) {};
  const std::vector<Case> cases = {
      {"untouched", nothing, nothing, Release::OverA, 1},
      {"dragged off and back before the release", nothing,
       [](UiFixture& f, Button&) {
         // Both moves arrive in the same frame as the release, and passing off the button does not
         // cancel the press.
         f.input.InjectPointerMove({10, 10});
         f.input.InjectPointerMove({270, 480});
       },
       Release::OverA, 1},
      {"released over another button", nothing, nothing, Release::OverB, 0},
      {"released over nothing", nothing, nothing, Release::Nowhere, 0},
      {"not interactable at the press", [](UiFixture&, Button& a) { a.interactable = false; },
       [](UiFixture&, Button& a) { a.interactable = true; }, Release::OverA, 0},
      {"not interactable at the release", nothing, [](UiFixture&, Button& a) { a.interactable = false; }, Release::OverA, 0},
      {"inactive at the press, shown before the release", [](UiFixture&, Button& a) { a.GetGameObject().SetActive(false); },
       [](UiFixture&, Button& a) { a.GetGameObject().SetActive(true); }, Release::OverA, 0},
      {"inactive at the release", nothing, [](UiFixture&, Button& a) { a.GetGameObject().SetActive(false); }, Release::OverA, 0},
      {"hidden and shown again between the press and the release", nothing,
       [](UiFixture&, Button& a) {
         // No frame runs while the button is hidden, and the press survives.
         a.GetGameObject().SetActive(false);
         a.GetGameObject().SetActive(true);
       },
       Release::OverA, 1},
      {"a group above switches interactable off", nothing,
       [](UiFixture& f, Button&) { f.canvas->AddComponent<CanvasGroup>()->interactable = false; }, Release::OverA, 0},
      {"its component disabled", nothing, [](UiFixture&, Button& a) { a.SetEnabled(false); }, Release::OverA, 0},
      {"destroyed before the release", nothing, [](UiFixture& f, Button& a) { f.scene.Destroy(&a.GetGameObject()); }, Release::OverA, 0},
  };
  for (const Case& c : cases) {
    UiFixture f;
    int clicksA = 0, clicksB = 0;
    Button* a = f.MakeButton("a", clicksA, nullptr, {0.5f, 0.5f});
    Button* b = f.MakeButton("b", clicksB, nullptr, {0.5f, 0.1f});
    const Vec2 overA = f.RectOf(*a).Center();
    const Vec2 overB = f.RectOf(*b).Center();
    f.Frames();
    c.beforePress(f, *a);
    f.input.InjectPointerDown(overA);
    f.Frames();
    c.beforeRelease(f, *a);
    // (10, 10) lies outside both buttons: b is centred at y 96 and spans y 46 to 146.
    f.input.InjectPointerUp(c.at == Release::OverA ? overA : c.at == Release::OverB ? overB : Vec2(10, 10));
    f.Frames(2);
    EXPECT_EQ(clicksA, c.expected) << c.name;
    EXPECT_EQ(clicksB, 0) << c.name;
  }
}

TEST(Clicks, TheTopmostButtonGetsTheClick) {
  UiFixture f;
  int under = 0, over = 0, child = 0;
  f.MakeButton("under", under);
  Button* overButton = f.MakeButton("over", over);  // a later sibling is drawn later
  f.Tap({270, 480});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // A child is drawn after its parent.
  f.MakeButton("child", child, &overButton->GetGameObject(), {0.5f, 0.5f}, {100, 100});
  f.Tap({270, 480});
  EXPECT_EQ(child, 1);
  EXPECT_EQ(over, 1);
  // Off the child but still over its parent.
  f.Tap({270 + 80, 480});
  // The child is 50 pixels wide on screen and ends at x = 295, while its parent reaches 370, so
  // the tap at x = 350 hits the parent.
  EXPECT_EQ(over, 2);
  EXPECT_EQ(under, 0);
}

// The three buttons share one rectangle, so canvas order alone separates them: Bottom at -1,
// Canvas at 0, Top at 1. Going by creation would put Bottom in front.
TEST(Clicks, CanvasesStackBySortOrderBeforeCreation) {
  UiFixture f;  // "Canvas", order 0, made first
  int onFirst = 0, onTop = 0, onBottom = 0;
  GameObject* top = f.MakeCanvas("Top", 1);
  GameObject* bottom = f.MakeCanvas("Bottom", -1);  // made last, yet drawn first
  f.MakeButton("first", onFirst);
  f.MakeButton("top", onTop, top);
  f.MakeButton("bottom", onBottom, bottom);
  f.Tap({270, 480});
  EXPECT_EQ(onTop, 1);
  top->SetActive(false);
  f.Tap({270, 480});
  EXPECT_EQ(onFirst, 1);
  EXPECT_EQ(onBottom, 0);
}

TEST(Clicks, ANonInteractableButtonOnTopCoversButAGroupThatLetsTapsThroughDoesNot) {
  UiFixture f;
  int under = 0, over = 0;
  f.MakeButton("under", under);
  Button* cover = f.MakeButton("over", over);
  cover->interactable = false;
  f.Tap({270, 480});
  EXPECT_EQ(under + over, 0) << "a disabled button in front swallows the tap";
  // The cover is still not interactable here. Clearing blocksRaycasts is what takes it out of the
  // hit test, so the tap reaches the button behind.
  cover->GetGameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  f.Tap({270, 480});
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 0);
}

// Held direction keys drive a steering pointer that reports itself as held, which must not be
// taken for a finger on a button. Enter and Space are tried too because they press a shown main
// button, and this one is not marked as one.
TEST(Clicks, TheKeyboardsSteeringPointerNeverClicks) {
  UiFixture f;
  int clicks = 0;
  // Covers the whole screen, so wherever the keyboard pointer goes it is over the button.
  GameObject* o = f.Element("everywhere", nullptr, {0.5f, 0.5f}, {0, 0});
  o->GetComponent<RectTransform>()->Stretch();
  o->AddComponent<Button>()->AddClickAction([&] { ++clicks; });
  for (Key k : {Key::Right, Key::Left, Key::A, Key::D, Key::Enter, Key::Space}) {
    f.input.InjectKey(k, true);
    f.Frames(5);
    EXPECT_TRUE(k == Key::Enter || k == Key::Space || f.input.SteeringPointer().held);
    f.input.InjectKey(k, false);
    f.Frames();
  }
  EXPECT_EQ(clicks, 0);
  f.Tap({270, 480});
  EXPECT_EQ(clicks, 1) << "the real pointer still does";
}

// The finger that went down first is the primary one. A second finger tapping the button counts
// for nothing while the first rests elsewhere, with multi-touch on or off. Once both are up, the
// next press is primary again and clicks.
TEST(Clicks, OnlyThePrimaryPointerClicks) {
  for (bool multiTouch : {false, true}) {
    UiFixture f;
    f.input.SetMultiTouchEnabled(multiTouch);
    int clicks = 0;
    Button* b = f.MakeButton("b", clicks);
    f.input.InjectPointerDown({20, 20}, 1);  // first finger rests off the button
    f.Frames();
    f.input.InjectPointerDown(f.RectOf(*b).Center(), 2);
    f.Frames();
    f.input.InjectPointerUp(f.RectOf(*b).Center(), 2);
    f.Frames();
    EXPECT_EQ(clicks, 0) << "multi-touch " << multiTouch;
    f.input.InjectPointerUp({20, 20}, 1);
    f.Frames();
    f.Tap(f.RectOf(*b).Center());
    EXPECT_EQ(clicks, 1) << "multi-touch " << multiTouch;
  }
}

TEST(Clicks, APanelShownBetweenFramesIsHitWhereItNowIs) {
  UiFixture f;
  int clicks = 0;
  GameObject* panel = f.Element("panel", nullptr, {0.5f, 0.5f}, {1080, 1920});
  panel->SetActive(false);
  Button* b = f.MakeButton("ok", clicks, panel, {0.5f, 0.5f}, {200, 200});
  f.Frames(2);
  // Shown and moved by the game after the last layout; the stored rectangle is out of date.
  panel->SetActive(true);
  // The offset is in reference pixels, half a screen pixel each, so the button's centre moves to
  // (270 - 150, 480 + 300) = (120, 780).
  b->GetComponent<RectTransform>()->anchoredPosition = {-300, 600};
  // Guards the premise: if the stored rectangle already held the tap point, the test would pass
  // without a fresh computation.
  ASSERT_FALSE(b->GetComponent<RectTransform>()->LastScreenRect().Contains({120, 780}));
  f.input.InjectPointerDown({120, 780});
  f.input.InjectPointerUp({120, 780});
  f.Frames();
  EXPECT_EQ(clicks, 1);
}

TEST(Clicks, ASceneLoadBetweenPressAndReleaseClicksNothing) {
  Engine engine{1};
  int clicks = 0;
  SceneManager& scenes = SceneManager::Get();
  // Runs on each load, so the second load builds a new button at the same place, adding to the
  // same counter.
  scenes.Register({"Menu", 0, [&clicks](Scene& s) {
                     GameObject* c = s.CreateObject("Canvas");
                     AddCanvas(*c);
                     GameObject* o = s.CreateObject("play", c);
                     o->AddComponent<RectTransform>(Vec2(0.5f), Vec2(400, 200));
                     o->AddComponent<Button>()->AddClickAction([&clicks] { ++clicks; });
                   }});
  scenes.LoadSceneNow("Menu");
  Input& input = Input::Get();
  input.InjectPointerDown({270, 480});
  engine.RunFrame(1.0 / 60);
  // Requested while the pointer is down. Matching press and release by position or name would
  // click the new button, so the press must stay tied to the object that took it.
  scenes.LoadScene("Menu");
  input.InjectPointerUp({270, 480});
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(clicks, 0) << "the button pressed is gone; its replacement was never pressed";
  input.InjectPointerDown({270, 480});
  input.InjectPointerUp({270, 480});
  engine.RunFrame(1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

TEST(Clicks, AnActionThatAddsActionsRunsOnlyTheListAsItWas) {
  UiFixture f;
  int clicks = 0;
  Button* b = f.MakeButton("b", clicks);
  // The tap starts with two actions, and this one appends a third. If the third ran in the same
  // tap, clicks would be 101.
  b->AddClickAction([b, &clicks] { b->AddClickAction([&clicks] { clicks += 100; }); });
  f.Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->onClick.size(), 3u);
}

// The list at the end leaves out off (not interactable), faded (group alpha 0), offScreen (1000
// screen pixels to the right) and covered (its centre is under cover). FindButtonAt is less strict
// and still returns off, so a hit does not mean the button can be clicked.
TEST(UiQueries, FindButtonAtAndTheButtonsABotCanTap) {
  UiFixture f;
  int n = 0;
  Button* plain = f.MakeButton("plain", n, nullptr, {0.25f, 0.9f}, {300, 150});
  Button* off = f.MakeButton("off", n, nullptr, {0.75f, 0.9f}, {300, 150});
  off->interactable = false;
  Button* faded = f.MakeButton("faded", n, nullptr, {0.25f, 0.6f}, {300, 150});
  faded->GetGameObject().AddComponent<CanvasGroup>(0.0f);
  Button* offScreen = f.MakeButton("offScreen", n, nullptr, {0.5f, 0.5f}, {100, 100}, {2000, 0});
  Button* covered = f.MakeButton("covered", n, nullptr, {0.5f, 0.3f}, {300, 150});
  Button* cover = f.MakeButton("cover", n, nullptr, {0.5f, 0.3f}, {100, 100});

  EXPECT_EQ(f.ui.FindButtonAt(f.RectOf(*plain).Center()), plain);
  EXPECT_EQ(f.ui.FindButtonAt(f.RectOf(*off).Center()), off) << "it is there, just not interactable";
  EXPECT_EQ(f.ui.FindButtonAt(f.RectOf(*covered).Center()), cover);
  // On screen covered is 150 x 75 and cover 50 x 50 about the same centre, so a point just inside
  // the corner still finds covered.
  EXPECT_EQ(f.ui.FindButtonAt(f.RectOf(*covered).min + Vec2(1, 1)), covered);
  EXPECT_EQ(f.ui.FindButtonAt({5, 5}), nullptr);
  (void)offScreen;
  EXPECT_EQ(f.ui.VisibleInteractableButtons(), (std::vector<Button*>{plain, cover}));
}

TEST(Clicks, EnterOrSpacePressesTheShownMainButtonOnly) {
  UiFixture f;
  int mainClicks = 0, otherClicks = 0;
  Button* main = f.MakeButton("Main", mainClicks, nullptr, {0.5f, 0.3f});
  // This flag is what the keys look for: Other is shown and interactable too, yet stays at 0.
  main->mainButton = true;
  f.MakeButton("Other", otherClicks, nullptr, {0.5f, 0.7f});
  for (Key key : {Key::Enter, Key::Space}) {
    f.input.InjectKey(key, true);
    f.Frames(1);
    f.input.InjectKey(key, false);
    f.Frames(1);
  }
  EXPECT_EQ(mainClicks, 2);
  EXPECT_EQ(otherClicks, 0);
  main->interactable = false;
  f.input.InjectKey(Key::Enter, true);
  f.Frames(1);
  EXPECT_EQ(mainClicks, 2) << "not while it cannot be tapped";
}
