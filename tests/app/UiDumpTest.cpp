// The --ui-dump file: what a small canvas writes, read back, and the layout faults found in it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/UiDump.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/UiDumpCheck.h"
#include "tests/support/TempDir.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// A 540 x 960 screen (half a pixel per reference pixel) with a card, its label, a badge over
// the card's corner, a caption placed over the card by mistake, a faded-out hint and a button
// that runs off the right edge.
struct SmallScreen {
  engine::Engine engine{1};
  // Members initialise in declaration order: the scene comes from the engine above it and the
  // canvas from the scene. Reordering them would use a member before it exists.
  engine::Scene& scene = engine.ReplaceScene("ui", 0);
  GameObject* canvas = scene.CreateObject("Canvas");

  SmallScreen() {
    engine::Input::Get().SetScreenSize(540, 960);
    engine::AddCanvas(*canvas);
    GameObject* card = Element("Card", canvas, Vec2(0.5f), Vec2(800, 600));
    Element("Card Label", card, Vec2(0.5f), Vec2(700, 100));
    GameObject* badge = Element("Badge", card, Vec2(1.0f), Vec2(160, 100));
    // The badge is a child of the card, so the layout check already lets that pair overlap by the
    // parent rule. The flag is what the dump's overlay field is checked against.
    badge->GetComponent<engine::RectTransform>()->overlay = true;
    Element("Badge Text", badge, Vec2(0.5f), Vec2(200, 80));  // wider than its badge, inside an overlay
    Element("Caption", canvas, Vec2(0.5f), Vec2(400, 100), Vec2(0, 40));
    GameObject* hint = Element("Hint", canvas, Vec2(0.5f, 0.1f), Vec2(400, 100));
    // An alpha of zero hides the whole group, so the child added next must be missing from the
    // dump too.
    hint->AddComponent<engine::CanvasGroup>(0.0f);
    Element("Hint Text", hint, Vec2(0.5f), Vec2(400, 100));
    Element("Next", canvas, Vec2(1.0f, 0.9f), Vec2(300, 120))->AddComponent<engine::Button>();
  }
  // The anchor is a fraction of the parent with y upwards; size and offset are in reference
  // pixels. The caption's offset of 40 lifts its centre by 20 screen pixels, from 480 to 460 below
  // the top, so its 50 pixel height starts at 435.
  GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 at = Vec2(0.0f)) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<engine::RectTransform>(anchor, size, at);
    return o;
  }
};

TEST(UiDump, ListsTheVisibleElementsFromTheTopLeftWithTheirParents) {
  SmallScreen s;
  const apptest::UiDump dump = apptest::ReadUiDump(app::UiDumpLines(s.scene));
  // The message is evaluated only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(dump.unreadable.empty()) << dump.unreadable.front();
  std::vector<std::string> names;
  for (const auto& e : dump.elements) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Card", "Card Label", "Badge", "Badge Text", "Caption", "Next"}))
      << "the faded-out hint and its text are not visible";
  // The fixed indexes rely on the order checked just above: 1 is Card, 3 is Badge, 6 is Next.
  const apptest::DumpedElement& badge = dump.elements[3];
  EXPECT_EQ(badge.parent, 1);
  EXPECT_TRUE(badge.overlay);
  // Its centre at the card's top-right corner: x 270 + 200, y from the top 480 - 150.
  EXPECT_DOUBLE_EQ(badge.x, 470 - 40);
  EXPECT_DOUBLE_EQ(badge.y, 330 - 25);
  EXPECT_DOUBLE_EQ(badge.w, 80);
  EXPECT_DOUBLE_EQ(badge.h, 50);
  EXPECT_EQ(dump.elements[0].parent, -1);
  EXPECT_TRUE(dump.elements[6].interactable);
  EXPECT_FALSE(dump.elements[1].interactable);
}

TEST(UiDump, LayoutCheckNamesTheElementsThatCoverEachOtherOrLeaveTheScreen) {
  SmallScreen s;
  const std::vector<std::string> faults =
      apptest::LayoutCheck(apptest::ReadUiDump(app::UiDumpLines(s.scene))).Faults(540, 960);
  // Off-screen faults come before overlaps, and the comparison covers that order. Next spans x 465
  // to 615, past 540 plus the slack. Caption (y 435 to 485) lies inside Card (330 to 630). It also
  // crosses Card Label (455 to 505), but that pair is skipped because the label's parent already
  // clashes with Caption.
  EXPECT_EQ(faults, (std::vector<std::string>{
                        "\"Next\" [465,66,150,60] lies off the screen",
                        "\"Card\" [70,330,400,300] overlaps \"Caption\" [170,435,200,50]",
                    }))
      << "a child on its parent and anything in an overlay are meant to overlap; the caption also covers the "
         "card's label, which goes without saying once the card is named";
}

TEST(UiDump, TheProgramWritesItAtTheEndOfARunAndSaysWhenItCannot) {
  testsupport::TempDir scratch;
  const std::string file = (scratch.Path() / "ui.jsonl").string();
  const std::string data = " --data-dir " + (scratch.Path() / "data").string();
  const apptest::ProcessRun written = apptest::Limbrush("--headless --frames 90 --size 720x1600 --ui-dump " + file + data);
  ASSERT_EQ(written.status, 0) << written.err;
  const apptest::UiDump dump = apptest::ReadUiDumpFile(file);
  EXPECT_TRUE(dump.unreadable.empty());
  ASSERT_FALSE(dump.elements.empty());
  EXPECT_EQ(dump.elements[0].name, "Canvas");
  EXPECT_DOUBLE_EQ(dump.elements[0].w, 720);
  EXPECT_DOUBLE_EQ(dump.elements[0].h, 1600);

  // The folders on this path do not exist, and the run must fail with status 1 instead of creating
  // them.
  const apptest::ProcessRun refused =
      apptest::Limbrush("--headless --frames 1 --ui-dump " + (scratch.Path() / "no/such/folder/ui.jsonl").string() + data);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("limbrush: could not write the UI dump: "), std::string::npos) << refused.err;
}

}  // namespace
