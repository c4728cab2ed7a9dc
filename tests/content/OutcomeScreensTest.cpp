/*
 * Drives the real game scene to the moments around a race's end and reads what the player would
 * see: texts, star colours, key marks and which objects are switched on. HudShown only swaps the
 * home panel for the HUD, WinRace takes a level to its win, and LoneRace runs a built road without
 * rivals. Stored coins, keys and sessions sit in engine::Prefs, so a test writes them before the
 * step that reads them. Result screens come up some time after the event, which is why checks
 * follow a wait; with a shorter one they may look before the panel is there.
 */
#include <gtest/gtest.h>

#include "game/body/BodyPart.h"
#include "game/feedback/FinishCelebration.h"
#include "game/progress/StoreKeys.h"
#include "game/rewards/KeySlots.h"
#include "platform/ui/Image.h"
#include "tests/content/TestLevelFixture.h"
#include "tests/content/RewardFlow.h"

using namespace contenttest;
using game::GameState;
using game::Panels;

namespace {

// Gives false both for a name that is not found and for an object under a switched-off parent, so
// a misspelt name would pass an EXPECT_FALSE.
bool Active(GameSceneFixture& f, const std::string& name) {
  engine::GameObject* o = f.FindAnywhere(name);
  return o && o->ActiveInHierarchy();
}

// Which of the slot row's keys show, left to right, as "XX-".
std::string KeysShown(engine::GameObject& row) {
  // A slot's key is its first child, and ActiveSelf ignores the parents, so the row reads the same
  // whether or not its panel is showing.
  std::string out;
  for (const auto& slot : row.GetComponent<game::KeySlots>()->slots) out += slot->GetChild(0)->ActiveSelf() ? 'X' : '-';
  return out;
}

std::string CaptionOf(engine::GameObject& row) { return row.FindChild("Key Caption")->GetComponent<engine::Text>()->text; }

// A star counts as lit only at an alpha of exactly 1; a dimmed one is still in the scene, so
// looking for the object would not tell them apart.
int LitStars(GameSceneFixture& f) {
  int lit = 0;
  for (const char* name : {"Star Left", "Star Middle", "Star Right"})
    lit += f.FindAnywhere(name)->GetComponent<engine::Image>()->color.a == 1.0f;
  return lit;
}

// The race screen on the game scene, its countdown not yet over.
struct HudShown : GameSceneFixture {
  // The panels are switched by hand, without a PLAY tap. The last Frames lets the HUD run before a
  // test calls into it.
  HudShown() {
    Frames();
    Panel(Panels::HomePanel)->SetActive(false);
    Panel(Panels::HUDPanel)->SetActive(true);
    Frames();
  }
  game::HUDPanel& Hud() { return *Panel(Panels::HUDPanel)->GetComponent<game::HUDPanel>(); }
};

}  // namespace

TEST(OutcomeScreens, TheHudCountsTheRunsCoinsBesideTheStoredTotal) {
  HudShown f;
  engine::Prefs().SetInt("Coin", 50);
  // The HUD was already up when the stored total changed, so its text is refreshed by hand.
  f.Hud().UpdateCoinText();
  EXPECT_EQ(f.TextOf("Run Coin Text"), "+0");
  for (int i = 0; i < 3; ++i) f.Manager()->coinManager->UpdateCoin(1, true, false);
  EXPECT_EQ(f.TextOf("Run Coin Text"), "+3");
  EXPECT_EQ(f.TextOf("Coin Text"), "50") << "the stored total is only banked on the level-complete screen";
}

// The callout depends on the places gained by the last change: 3 to 2 gains one and reads plain, 4
// to 2 gains two and reads x2.
TEST(OutcomeScreens, ABetterPlacementCallsOutTheOvertake) {
  const struct {
    std::vector<int> placements;
    const char* callout;  // nullptr: none shown
  } cases[] = {
      {{3, 2}, "OVERTAKE!"},
      {{4, 2}, "OVERTAKE x2!"},
      {{2}, nullptr},     // the first ranking passes nobody
      {{1, 2}, nullptr},  // passed, not passing
      {{2, 2}, nullptr},
      {{0, 1}, nullptr},  // no place before: nothing to compare with
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placements.back());
    HudShown f;
    for (int p : c.placements) f.Hud().ChangePlacement(p);
    EXPECT_EQ(Active(f, "Overtake Callout"), c.callout != nullptr);
    if (!c.callout) continue;
    EXPECT_EQ(f.TextOf("Overtake Callout"), c.callout);
    f.Seconds(1.0);
    // Moves up one more place, but never above 1st. Both cases that get here end on 2, so this
    // passes 1.
    f.Hud().ChangePlacement(c.placements.back() - 1 > 0 ? c.placements.back() - 1 : 1);
    f.Seconds(1.0);
    // Two seconds after the first callout and one after the second. The last check, at 1.5 s after
    // the second, finds it gone, so one callout alone could not have lasted until here.
    EXPECT_EQ(Active(f, "Overtake Callout"), c.placements.back() > 1) << "a pass while it shows starts it afresh";
    f.Seconds(0.5);
    EXPECT_FALSE(Active(f, "Overtake Callout")) << "and it goes by itself";
  }
}

// The multiplier equals the lit stars: 3 for 1st, 2 for 2nd, else 1. With 5 coins and 20 stored,
// 1st banks 5 * 3 = 15 for a total of 35.
TEST(OutcomeScreens, TheLevelCompleteScreenShowsThePlacementItsStarsWhatIsBankedAndTheKeys) {
  const struct {
    int placement;
    const char* text;  // nullptr: not shown
    int stars;
    const char* bank;
  } cases[] = {
      {1, "1st", 3, "You bank 15, total 35"},
      {2, "2nd", 2, "You bank 10, total 30"},
      {3, "3rd", 1, "You bank 5, total 25"},
      {5, "5th", 1, "You bank 5, total 25"},
      {0, nullptr, 1, "You bank 5, total 25"},  // never ranked: x1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placement);
    GameSceneFixture f;
    f.Frames();
    engine::Prefs().SetInt("Coin", 20);
    game::StoreKeys(1);
    WinRace(f, 5, {});
    auto* hud = f.Panel(Panels::HUDPanel)->GetComponent<game::HUDPanel>();
    // Placement 0 is not passed on, so the HUD stays without any ranking. The others must arrive
    // before the wait in which the result panel comes up.
    if (c.placement > 0) hud->ChangePlacement(c.placement);
    f.Seconds(1.1);
    ASSERT_TRUE(f.Shown(Panels::LevelCompletePanel));
    EXPECT_EQ(Active(f, "Result Placement Text"), c.text != nullptr);
    if (c.text) {
      EXPECT_EQ(f.TextOf("Result Placement Text"), c.text);
    }
    EXPECT_EQ(LitStars(f), c.stars);
    EXPECT_EQ(f.TextOf("Bank Text"), c.bank);
    EXPECT_EQ(f.TextOf("Level Coin Text"), "+5") << "the count before the multiplier, as ever";
    // The key this level brings is shown with the one held.
    engine::GameObject* keys = f.Panel(Panels::LevelCompletePanel)->FindChild("Key Slots");
    EXPECT_EQ(KeysShown(*keys), "XX-");
    EXPECT_EQ(CaptionOf(*keys), "CHEST KEYS 2/3");
  }
}

// 9 coins at 1st place make 9 * 3 = 27, and with 7 stored the total is 34; the prefs must end on
// the sum the text promised.
TEST(OutcomeScreens, TheBankedSumIsWhatTheCounterEndsOn) {
  GameSceneFixture f;
  f.Frames();
  engine::Prefs().SetInt("Coin", 7);
  WinRace(f, 9, {1});
  f.Seconds(2.2);
  EXPECT_EQ(f.TextOf("Bank Text"), "You bank 27, total 34");
  f.Tap(f.CentreOf("Claim Button"));
  // This reference goes empty when claiming replaces the scene and its manager. The loop waits for
  // that, 300 frames at most.
  engine::Ref<game::GameManager> old(f.Manager());
  for (int i = 0; i < 300 && old; ++i) f.Frames();
  EXPECT_EQ(engine::Prefs().GetInt("Coin", 0), 34);
}

TEST(OutcomeScreens, ABonusLevelBringsNoKeyToTheSlots) {
  GameSceneFixture f;
  engine::Prefs().SetInt("Session", 3);  // the third session is a bonus level
  // The ordinary levels serve as bonus levels, so the list is not empty. This and the session
  // number are set before the first frames run.
  f.Manager()->levelManager->bonusLevels = f.Manager()->levelManager->levels;
  f.Frames(2);
  ASSERT_TRUE(f.Manager()->levelManager->IsBonusLevel());
  game::StoreKeys(2);
  WinRace(f, 1, {1});
  f.Seconds(1.1);
  // The two stored keys stay two; a normal win would have added a third.
  EXPECT_EQ(KeysShown(*f.Panel(Panels::LevelCompletePanel)->FindChild("Key Slots")), "XX-");
}

TEST(OutcomeScreens, TheHomeScreenShowsEveryStoredKey) {
  const struct {
    int stored;
    const char* shown;
    const char* caption;
  } cases[] = {
      {0, "---", "CHEST KEYS 0/3"},
      {2, "XX-", "CHEST KEYS 2/3"},
      {5, "XXX", "CHEST KEYS 5/3"},  // more than a set (an old store): all of them counted
      {-4, "---", "CHEST KEYS 0/3"},  // a damaged value reads as none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    GameSceneFixture f;
    f.Frames();
    // Written straight to the prefs, so the panel meets the raw value, negative or above three.
    engine::Prefs().SetInt("Key", c.stored);
    // Shown again, as at every load of the scene.
    engine::GameObject* home = f.Panel(Panels::HomePanel);
    home->SetActive(false);
    home->SetActive(true);
    ASSERT_TRUE(f.Shown(Panels::HomePanel));
    engine::GameObject* keys = home->FindChild("Key Slots");
    // No frame has run since the panel was switched on, so the slots must be filled by the
    // switching itself. Marks stop at three while the caption goes on counting.
    EXPECT_EQ(KeysShown(*keys), c.shown);
    EXPECT_EQ(CaptionOf(*keys), c.caption);
  }
}

namespace {

// A race of the player alone, rivals switched off.
struct LoneRace : TestLevelFixture {
  explicit LoneRace(std::vector<std::string> recipe) : TestLevelFixture(std::move(recipe)) {
    Panel(Panels::HomePanel)->SetActive(false);
    Panel(Panels::HUDPanel)->SetActive(true);
    // Rivals go off before Play, so none of them takes part in the race or its ranking.
    for (engine::GameObject* r : Rivals()) r->SetActive(false);
    Play();
  }
  game::PlayerController& Controller() { return *Player()->GetComponent<game::PlayerController>(); }
  // Runs until the game-over screen has shown its message.
  void UntilGameOverMessage(double maxSeconds = 30) {
    RunRace(maxSeconds);
    // The message appears a little after the race has ended, hence the extra wait.
    Seconds(1.2);
  }
};

}  // namespace

TEST(OutcomeScreens, GameOverSaysWhyAndWhatTheRunLost) {
  struct Case {
    const char* name;
    std::vector<std::string> recipe;
    void (*lose)(LoneRace&);
    const char* reason;
  };
  const Case cases[] = {
      {"off a bend", {"straight", "curveRight", "straight", "end"}, [](LoneRace& f) { f.UntilGameOverMessage(); },
       "You fell off the road"},
      {"every part knocked off", {"straight", "straight", "end"},
       [](LoneRace& f) {
         f.Seconds(0.5);
         // Walks a copy of the list, which stays valid even if hiding a part changes the original.
         // Empty entries are skipped.
         for (const auto& part : std::vector(f.Player()->GetComponent<game::Health>()->bodyParts))
           if (part) part->Hide(false, 0.1f);
         f.UntilGameOverMessage();
       },
       "You lost every part"},
      {"a ball shrunk in flight", {"ramp", "straight", "end"},
       [](LoneRace& f) {
         // Waits up to six seconds for the jump, since the ball must shrink in the air. A failed
         // ASSERT here leaves only the lambda; the game-over check in the test body still follows.
         for (int i = 0; i < 6 * 60 && !f.Controller().jump; ++i) f.Frames(1);
         ASSERT_TRUE(f.Controller().jump);
         f.Controller().ball->GetTransform().SetLocalScale(engine::Vec3(0.103f));
         f.UntilGameOverMessage();
       },
       "Your ball shrank away"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoneRace f(c.recipe);
    for (int i = 0; i < 4; ++i) f.Manager()->coinManager->UpdateCoin(1, true, false);
    c.lose(f);
    ASSERT_TRUE(f.Manager()->CheckState(GameState::GameOver));
    ASSERT_TRUE(f.Shown(Panels::GameOverPanel));
    EXPECT_TRUE(Active(f, "Reason Text"));
    EXPECT_EQ(f.TextOf("Reason Text"), c.reason);
    // Built from the manager's own count rather than the 4 added above, so coins picked up on the
    // road do not break it.
    EXPECT_EQ(f.TextOf("Lost Coins Text"), std::to_string(f.Manager()->coinManager->LevelCoin()) + " coins lost");
  }
}

// The second reason is noted before another frame runs, and must not replace the first. No coins
// were collected, which has its own wording instead of a zero.
TEST(OutcomeScreens, TheFirstCauseOfAGameOverIsTheOneTold) {
  LoneRace f({"straight", "curveRight", "straight", "end"});
  f.Seconds(0.5);
  for (const auto& part : std::vector(f.Player()->GetComponent<game::Health>()->bodyParts))
    if (part) part->Hide(false, 0.1f);
  // The stopped runner is still on the bend's edge: whatever touches it now came second.
  f.Manager()->NoteGameOverReason(game::GameOverReason::FellOffRoad);
  f.Seconds(1.5);
  EXPECT_EQ(f.TextOf("Reason Text"), "You lost every part");
  EXPECT_EQ(f.TextOf("Lost Coins Text"), "No coins lost");
}

TEST(OutcomeScreens, ConfettiGreetsAWinAtTheLineAndNothingElse) {
  for (bool leading : {true, false}) {
    SCOPED_TRACE(leading);
    LoneRace f({"straight", "end"});
    if (!leading) {
      // The switched-off rivals' trackers stand far ahead, so every ranking puts the player last.
      f.Seconds(0.1);
      const game::Distance* player = f.Player()->GetComponent<game::Distance>();
      for (engine::GameObject* r : f.Rivals()) {
        auto* d = r->GetComponent<game::Distance>();
        d->roadPath = player->roadPath;
        d->distanceTravelled = 1000.0f;
      }
    }
    f.RunRace(20);
    ASSERT_TRUE(f.Manager()->CheckState(GameState::Completed));
    auto* celebration = f.FindAnywhere("Finish Volume")->GetComponent<game::FinishCelebration>();
    // Checked in both cases: without it the trailing run would pass even if the finish had never
    // noticed the runner.
    EXPECT_TRUE(celebration->Celebrated()) << "the crossing was seen";
    EXPECT_EQ(f.FindAnywhere("Confetti") != nullptr, leading);
    if (!leading) continue;
    f.Seconds(3.1);
    EXPECT_EQ(f.FindAnywhere("Confetti"), nullptr) << "the burst cleans up after itself";
  }
}

TEST(OutcomeScreens, TheTipGoesAtTheFirstTouchOrSteeringKeyOfTheRace) {
  enum class Input { Touch, RightKey, AKey };
  for (Input input : {Input::Touch, Input::RightKey, Input::AKey}) {
    SCOPED_TRACE(static_cast<int>(input));
    HudShown f;
    // Sends the press or the release of the input under test, so all three go through the same
    // steps.
    auto press = [&](bool down) {
      engine::Input& in = engine::Input::Get();
      if (input == Input::Touch) {
        if (down) in.InjectPointerDown(engine::Vec2(270, 300));
        else in.InjectPointerUp(engine::Vec2(270, 300));
      } else {
        in.InjectKey(input == Input::RightKey ? engine::Key::Right : engine::Key::A, down);
      }
    };
    press(true);
    f.Frames(3);
    // Released before the race starts, so that the later press is a new one.
    press(false);
    f.Frames(1);
    EXPECT_TRUE(Active(f, "Tip")) << "during the countdown it stays";
    f.Manager()->SetState(GameState::Play);
    f.Frames(1);
    // The start of the race alone does not take the tip away; it needs an input.
    EXPECT_TRUE(Active(f, "Tip"));
    press(true);
    f.Frames(2);
    press(false);
    f.Frames(1);
    EXPECT_FALSE(Active(f, "Tip"));
  }
}
