// The invariants of monkey play, each fed what it would see of a sound game and of a broken one.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/invariants/CoinInvariant.h"
#include "app/invariants/LivenessInvariant.h"
#include "app/invariants/RankingInvariant.h"
#include "app/invariants/SpeedInvariant.h"
#include "app/invariants/StateInvariant.h"

namespace {

using game::GameState;

// "" when the check holds, else the start of what it says is broken.
std::string Verdict(const std::optional<std::string>& broken) { return broken.value_or(""); }

// Searching backwards from position 0 can match only at the very start. An empty start matches any
// text, which is why the tests compare with "" by equality when a check should hold.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST(StateInvariant, OnlyTheFourStatesOfARunAreStored) {
  for (GameState s : {GameState::Start, GameState::Play, GameState::GameOver, GameState::Completed})
    EXPECT_EQ(Verdict(app::CheckGameState(s)), "") << static_cast<int>(s);
  // Replay and Pause are named states that must still be refused, while 9 and -1 stand for values
  // outside the named ones. The complaint has to carry the number, so a corrupt state can be read
  // from the message.
  for (GameState s : {GameState::Replay, GameState::Pause, static_cast<GameState>(9), static_cast<GameState>(-1)}) {
    const std::string broken = Verdict(app::CheckGameState(s));
    EXPECT_TRUE(StartsWith(broken, "the state is Start, Play, GameOver or Completed between frames: it is " +
                                       std::to_string(static_cast<int>(s))))
        << broken;
  }
}

// A larger distance is further ahead. The lowest place allowed is one more than the runners
// strictly ahead, the highest is the count at or ahead, the player included. With {20, 20, 10} and
// player 1, nobody is strictly ahead and two are level or better, so 1 and 2 hold and 3 does not.
TEST(RankingInvariant, TheShownPlacementLiesBetweenTheRunnersAheadAndThoseAtOrAhead) {
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    std::vector<float> distances;
    int player;
    int shown;
    const char* broken;  // "" when it holds
  };
  // With {30, nan, 10} both numbers rank above the unmeasured player, so only 3 holds. Minus
  // infinity for a tracker that is gone sorts it behind the other runners without any special
  // case. A player index of -1 has its own complaint, because no range can be worked out for it.
  const Case cases[] = {
      {"leading", {30, 20, 10}, 0, 1, ""},
      {"last", {30, 20, 10}, 2, 3, ""},
      {"middle", {30, 20, 10}, 1, 2, ""},
      {"one place too low", {30, 20, 10}, 1, 3, "the placement shown lies between"},
      {"one place too high", {30, 20, 10}, 1, 1, "the placement shown lies between"},
      {"a tie may fall either way", {20, 20, 10}, 1, 1, ""},
      {"a tie may fall either way, the other way", {20, 20, 10}, 0, 2, ""},
      {"but not past the runners tied", {20, 20, 10}, 1, 3, "the placement shown lies between"},
      {"all level", {5, 5, 5, 5}, 3, 4, ""},
      {"an unmeasured player ranks below every number", {30, nan, 10}, 1, 3, ""},
      {"and not above one", {30, nan, 10}, 1, 2, "the placement shown lies between"},
      {"a tracker gone ranks last", {30, 20, -INFINITY}, 1, 2, ""},
      {"the HUD shows 0th", {30, 20, 10}, 0, 0, "the placement shown lies between"},
      {"the HUD shows nothing", {30, 20, 10}, 0, -1, "the placement shown lies between"},
      {"no tracker is the player's", {30, 20, 10}, -1, 0, "a ranking ranks the player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The check remembers the last ranking it saw, so each case gets a fresh one. A count of 1 is
    // then new to it, and the placement is really judged.
    app::RankingInvariant check;
    app::RankingInvariant::Look look;
    look.rankings = 1;
    look.distances = c.distances;
    look.playerIndex = c.player;
    look.shownPlacement = c.shown;
    // Playing with exactly one marker satisfies the marker rule, so any complaint here comes from
    // the placement.
    look.playing = true;
    look.markersShown = 1;
    const std::string broken = Verdict(check.Check(look));
    if (*c.broken == '\0') EXPECT_EQ(broken, "");
    else EXPECT_TRUE(StartsWith(broken, c.broken)) << broken;
  }
}

// The ranking count is what tells the check that the placement was refreshed: the same wrong
// placement passes while the count stands at 1 and fails once it reaches 2.
TEST(RankingInvariant, IsCheckedOnTheFramesOfARankingOnly) {
  app::RankingInvariant check;
  app::RankingInvariant::Look look;
  look.rankings = 1;
  look.distances = {30, 20};
  look.playerIndex = 1;
  look.shownPlacement = 2;
  look.markersShown = 1;
  EXPECT_EQ(Verdict(check.Check(look)), "");
  // Until the next ranking the runners move on while the HUD keeps its text.
  look.shownPlacement = 1;
  // With distances {30, 20} the player is second, so 1 is wrong, yet it must pass because the
  // count has not changed.
  EXPECT_EQ(Verdict(check.Check(look)), "");
  look.rankings = 2;
  EXPECT_TRUE(StartsWith(Verdict(check.Check(look)), "the placement shown"));
  // A new scene's level counts its rankings from 1 again.
  check.NewScene();
  // The count goes back from 2 to 1 here, which is legal only across a change of scene. NewScene
  // must therefore come before this look.
  look.rankings = 1;
  look.shownPlacement = 2;
  EXPECT_EQ(Verdict(check.Check(look)), "");
}

TEST(RankingInvariant, OneLeaderMarkerShowsInPlayOnceTheRaceHasBeenRanked) {
  struct Case {
    uint64_t rankings;
    bool playing;
    int markers;
    bool holds;
  };
  // During play the number must be exactly one, but only after a first ranking. Outside play both
  // none and one are accepted, since a game over clears the markers and a completed race leaves
  // its last one showing.
  const Case cases[] = {
      {1, true, 1, true},   {1, true, 0, false}, {1, true, 2, false}, {5, true, 5, false},
      {0, true, 0, true},   // before the first ranking: none yet
      {3, false, 0, true},  // a game over hides them all
      {3, false, 1, true},  // a completed race keeps its last one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rankings << " rankings, playing " << c.playing << ", " << c.markers << " markers");
    app::RankingInvariant check;
    app::RankingInvariant::Look look;
    look.rankings = 0;  // no ranking on this frame
    look.playing = c.playing;
    look.markersShown = c.markers;
    // The rankings themselves were sound.
    if (c.rankings > 0) {
      // This first look brings the ranking in, with a lone runner in first place and one marker,
      // which is valid whether or not the race is on. The look judged afterwards repeats the same
      // count, so no new ranking is seen and only the marker rule can complain.
      app::RankingInvariant::Look ranked = look;
      ranked.rankings = c.rankings;
      ranked.distances = {10};
      ranked.playerIndex = 0;
      ranked.shownPlacement = 1;
      ranked.markersShown = 1;
      ASSERT_EQ(Verdict(check.Check(ranked)), "");
      look.rankings = c.rankings;
    }
    const std::string broken = Verdict(check.Check(look));
    if (c.holds) EXPECT_EQ(broken, "");
    else EXPECT_TRUE(StartsWith(broken, "exactly one leader marker shows in Play")) << broken;
  }
}

// A race seen look by look: each step is (after a physics step or after a frame, the state,
// the runners).
struct SpeedScript {
  // The two moments are kept apart because a race may end between physics steps: a runner may keep
  // its speed on a frame, but must have stopped by the first step after the end.
  struct Look {
    bool afterStep;
    GameState state;
    std::vector<app::SpeedInvariant::Runner> runners;
  };
  const char* name;
  std::vector<Look> looks;
  // Only the start of the text is compared, so an entry can leave out the changing details, such
  // as the speed and the parts lost, or include them to pin down which runner is blamed.
  const char* broken;  // "" when every look holds, else the start of the first complaint
};

// The values are positional: name, whether it is the player, speed, parts removed, at the finish,
// emptied. The player is never marked as at the finish here, and a rival is never marked as
// emptied.
app::SpeedInvariant::Runner Player(float speed, int removed, bool emptied = false) {
  return {"Player", true, speed, removed, false, emptied};
}
app::SpeedInvariant::Runner Rival(float speed, int removed, bool atFinish = false) {
  return {"Rival 1", false, speed, removed, atFinish, false};
}

// These names stand for the afterStep flag, so each row of the table shows which of the two checks
// it goes through.
constexpr bool kStep = true;
constexpr bool kFrame = false;
const GameState kPlay = GameState::Play;
const GameState kOver = GameState::GameOver;
const GameState kDone = GameState::Completed;

TEST(SpeedInvariant, RunnersRunAtFiveLessTheirLossesAndStopWhenTheirRaceEnds) {
  // While racing, speed follows from the parts alone: 3 lost gives 5 - 0.6 = 4.4. Once a runner's
  // race has ended it must reach 0 at a step, and from then on only the change counts: a rival
  // stopped at 0 with 2 parts lost that gets both back may move at 0.4. A loss in the stopping
  // step itself also counts, so going from 2 to 3 lost gives -0.2. A rival at the finish follows
  // these rules while the state is still Play, and is stopped again when the whole race ends.
  const SpeedScript scripts[] = {
      {"racing with losses and a restore",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}},
        {kStep, kPlay, {Player(4.8f, 1), Rival(4.4f, 3)}},
        {kFrame, kPlay, {Player(5.0f, 0), Rival(4.6f, 2)}}},
       ""},
      {"before the race nothing is asked", {{kFrame, GameState::Start, {Player(1.0f, 0), Rival(0.0f, 0)}}}, ""},
      {"a loss that took no part", {{kStep, kPlay, {Player(5.0f, 0), Rival(4.8f, 0)}}},
       "a racing runner's speed is 5 - 0.2 x parts lost: Rival 1 speed 4.8000, 0 part(s) lost"},
      {"a restore that brought no part", {{kStep, kPlay, {Player(5.2f, 0), Rival(5.0f, 0)}}},
       "a racing runner's speed is 5 - 0.2 x parts lost: Player"},
      {"not a number", {{kStep, kPlay, {Player(std::nanf(""), 0), Rival(5.0f, 0)}}}, "a racing runner's speed"},
      {"a game over stops everyone at the next step",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}},
        {kStep, kOver, {Player(0.0f, 0), Rival(5.0f, 0)}},   // the ground: the player stops at once
        {kFrame, kOver, {Player(0.0f, 0), Rival(5.0f, 0)}},  // the rival at its next step
        {kStep, kOver, {Player(0.0f, 0), Rival(0.0f, 0)}},
        {kStep, kOver, {Player(-0.2f, 1), Rival(0.0f, 0)}}},  // -0.2 a part lost from then on
       ""},
      {"a rival put back after the end gets parts and +0.2 each",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(4.6f, 2)}},
        {kFrame, kOver, {Player(0.0f, 0), Rival(4.6f, 2)}},
        {kStep, kOver, {Player(0.0f, 0), Rival(0.0f, 2)}},
        {kStep, kOver, {Player(0.0f, 0), Rival(0.4f, 0)}}},
       ""},
      {"a rival that runs on after the game over",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}},
        {kFrame, kOver, {Player(0.0f, 0), Rival(5.0f, 0)}},
        {kStep, kOver, {Player(0.0f, 0), Rival(5.0f, 0)}}},
       "a runner's speed is 0 on the first physics step after its race ends: Rival 1 speed 5.0000"},
      {"a player that runs on after its race",
       {{kFrame, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}},
        {kFrame, kDone, {Player(4.8f, 1), Rival(5.0f, 0)}},
        {kStep, kDone, {Player(4.8f, 1), Rival(0.0f, 0)}}},
       "a runner's speed is 0 on the first physics step after its race ends: Player speed 4.8000"},
      {"stopped, then a part lost in the same step",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(4.6f, 2)}},
        {kFrame, kDone, {Player(0.0f, 0), Rival(4.6f, 2)}},
        {kStep, kDone, {Player(0.0f, 0), Rival(-0.2f, 3)}}},
       ""},
      {"the player whose last part went keeps the speed it had",
       {{kStep, kPlay, {Player(3.8f, 6), Rival(5.0f, 0)}},
        {kStep, kOver, {Player(3.6f, 7, true), Rival(5.0f, 0)}},
        {kStep, kOver, {Player(3.6f, 7, true), Rival(0.0f, 0)}},
        {kStep, kOver, {Player(0.0f, 7, true), Rival(0.0f, 0)}}},  // and then meets the ground
       ""},
      {"a player not emptied does not",
       {{kStep, kPlay, {Player(3.8f, 6), Rival(5.0f, 0)}},
        {kStep, kOver, {Player(3.8f, 6), Rival(5.0f, 0)}},
        {kStep, kOver, {Player(3.8f, 6), Rival(0.0f, 0)}}},
       "a runner's speed is 0 on the first physics step after its race ends: Player"},
      {"a stopped runner that speeds up",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}},
        {kFrame, kOver, {Player(0.0f, 0), Rival(5.0f, 0)}},
        {kStep, kOver, {Player(0.0f, 0), Rival(0.0f, 0)}},
        {kFrame, kOver, {Player(0.0f, 0), Rival(1.0f, 0)}}},
       "after its race a runner's speed changes only by -0.2 per part lost and +0.2 per part restored: Rival 1 speed 1.0000"},
      {"a rival at the finish stops there while the race goes on",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(4.8f, 1)}},
        {kStep, kPlay, {Player(5.0f, 0), Rival(0.0f, 1, true)}},
        {kStep, kPlay, {Player(4.8f, 1), Rival(-0.2f, 2, true)}},
        {kFrame, kDone, {Player(0.0f, 1), Rival(-0.2f, 2, true)}},
        {kStep, kDone, {Player(0.0f, 1), Rival(0.0f, 2, true)}},  // stopped again by the end
        {kStep, kDone, {Player(0.0f, 1), Rival(0.0f, 2, true)}}},
       ""},
      {"a rival that runs through the finish",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}}, {kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0, true)}}},
       "a rival that runs into the finish stops there: Rival 1 speed 5.0000"},
      {"a rival at the finish that sets off again",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}},
        {kStep, kPlay, {Player(5.0f, 0), Rival(0.0f, 0, true)}},
        {kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0, true)}}},
       "after its race a runner's speed changes only"},
      {"the player stopped again by the ground after the finish",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}},
        {kFrame, kDone, {Player(0.0f, 0), Rival(5.0f, 0)}},
        {kStep, kDone, {Player(0.0f, 0), Rival(0.0f, 0)}},
        {kStep, kDone, {Player(-0.2f, 1), Rival(0.0f, 0)}},
        {kStep, kOver, {Player(0.0f, 1), Rival(0.0f, 0)}}},
       ""},
      {"a paused end: no step, no stop yet",
       {{kStep, kPlay, {Player(5.0f, 0), Rival(5.0f, 0)}},
        {kFrame, kOver, {Player(0.0f, 0), Rival(5.0f, 0)}},
        {kFrame, kOver, {Player(0.0f, 0), Rival(5.0f, 0)}},
        {kFrame, kOver, {Player(0.0f, 0), Rival(5.0f, 0)}}},
       ""},
  };
  for (const SpeedScript& script : scripts) {
    SCOPED_TRACE(script.name);
    // Speeds and losses carry over from look to look within a script, so the check is shared by
    // all its looks but not between scripts.
    app::SpeedInvariant check;
    check.NewScene();
    std::string broken;
    for (const SpeedScript::Look& look : script.looks) {
      broken = Verdict(look.afterStep ? check.AfterStep(look.state, look.runners) : check.AfterFrame(look.state, look.runners));
      // Stopping here keeps the first complaint; a later look that holds would overwrite it with
      // "". A script passes whichever look complains, so the breaking look is best put last.
      if (!broken.empty()) break;
    }
    if (*script.broken == '\0') EXPECT_EQ(broken, "");
    else EXPECT_TRUE(StartsWith(broken, script.broken)) << broken;
  }
}

// The first scene leaves the player stopped at 0 with no parts lost. If that memory survived
// NewScene, a speed of 5 in the next scene would count as a stopped runner speeding up with no
// part restored.
TEST(SpeedInvariant, ANewSceneStartsItsRunnersAfresh) {
  app::SpeedInvariant check;
  check.NewScene();
  ASSERT_EQ(Verdict(check.AfterFrame(kPlay, {Player(5.0f, 0)})), "");
  ASSERT_EQ(Verdict(check.AfterStep(kOver, {Player(0.0f, 0)})), "");
  ASSERT_EQ(Verdict(check.AfterStep(kOver, {Player(0.0f, 0)})), "");
  check.NewScene();
  EXPECT_EQ(Verdict(check.AfterFrame(GameState::Start, {Player(5.0f, 0)})), "");
  EXPECT_EQ(Verdict(check.AfterStep(kPlay, {Player(5.0f, 0)})), "");
}

TEST(LivenessInvariant, RacesEndEndScreensReloadScenesStartAndTimeMoves) {
  // Game time and frame time are separate because slow motion and pauses pull them apart. Races,
  // scenes and end screens are limited in game time, whereas a standstill can be measured only in
  // frame time.
  struct Look {
    double game;
    double frame;
    uint64_t loads;
    bool playing;
    bool endScreen;
    bool mainButton = true;
    uint64_t step = 0;  // the player's steps on the end screen
  };
  struct Case {
    const char* name;
    std::vector<Look> looks;
    const char* broken;
    // The check does not press anything itself; it asks for the press. Cases with a count of 0
    // also prove that it does not ask when there is no need or no button.
    int presses = 0;  // of the main button asked for on the way
  };
  // Each limit is tried just inside and just outside. A race from 10 s holds at 309 (299 s) and
  // breaks at 310.5 (300.5 s). Steps on an end screen restart its 120 s: the chest room lasts
  // 120.5 s in all, yet no gap between its steps reaches 120. A home screen loaded at 0 asks for a
  // press at 300.5, still holds at 420 (119.5 s later) and breaks at 421 (120.5 s). A pause works
  // the same way on the frame clock, from the moment game time stopped.
  const Case cases[] = {
      {"a race of 299 s", {{0, 0, 1, false, false}, {10, 10, 1, true, false}, {309, 309, 1, true, false}}, ""},
      {"a race past 300 s",
       {{0, 0, 1, false, false}, {10, 10, 1, true, false}, {310.5, 310.5, 1, true, false}},
       "every race ends within 300 s of game time: the race that started at 10.00 s is on at 310.50 s"},
      {"slow motion stretches the frames, not the game time",
       {{0, 0, 1, false, false}, {10, 10, 1, true, false}, {200, 1000, 1, true, false}}, ""},
      {"an end screen of 119 s",
       {{0, 0, 1, true, false}, {20, 20, 1, false, true}, {139, 139, 1, false, true}, {140, 140, 2, false, false}}, ""},
      {"an end screen past 120 s",
       {{0, 0, 1, true, false}, {20, 20, 1, false, true}, {140.5, 140.5, 1, false, true}},
       "every end screen leads to a reload within 120 s of game time: the one shown at 20.00 s"},
      // Seed 7's chest room: shown 118 s before its last chest, played all along (two fresh sets of
      // keys, the last chest in slow motion); it reloads 2.5 s after that chest.
      {"a chest room played for 118 s",
       {{0, 0, 1, true, false}, {20, 20, 1, false, true, true, 0}, {27, 27, 1, false, true, true, 1},
        {100, 100, 1, false, true, true, 2}, {138, 138, 1, false, true, true, 3}, {140.4, 150, 1, false, true, true, 3},
        {140.5, 150.4, 2, false, false}},
       ""},
      {"a room that stops after its last step",
       {{0, 0, 1, true, false}, {20, 20, 1, false, true, true, 0}, {100, 100, 1, false, true, true, 1},
        {220.5, 220.5, 1, false, true, true, 1}},
       "every end screen leads to a reload within 120 s of game time from the player's last step on it: the one shown at "
       "20.00 s, last stepped on at 100.00 s, has not at 220.50 s"},
      {"the screen it led to still counts",
       {{0, 0, 1, true, false}, {20, 20, 1, false, true}, {100, 100, 1, false, false}, {141, 141, 1, false, false}},
       "every end screen leads to a reload"},
      {"each reload starts afresh",
       {{0, 0, 1, false, false}, {250, 250, 2, false, false}, {500, 500, 3, false, false}, {700, 700, 4, true, false}}, ""},
      // A scene that held the game 300 s gets its main button pressed, once, and then 120 s.
      {"a home screen past 300 s whose play is then pressed",
       {{0, 0, 1, false, false}, {300.5, 300.5, 1, false, false}, {305, 305, 1, false, false}, {320, 320, 1, true, false}},
       "", 1},
      {"a home screen past 300 s that its play does not move on",
       {{0, 0, 1, false, false}, {300.5, 300.5, 1, false, false}, {420, 420, 1, false, false}, {421, 421, 1, false, false}},
       "every scene starts its race or loads the next within 120 s of game time once its main button is pressed: the one "
       "loaded at 0.00 s, pressed at 300.50 s, has not at 421.00 s",
       1},
      {"a screen past 300 s with no main button to press",
       {{0, 0, 1, false, false, false}, {300.5, 300.5, 1, false, false, false}},
       "every scene starts its race or loads the next within 300 s of game time: the one loaded at 0.00 s has not at "
       "300.50 s, and shows no main button to press"},
      {"a reload after the press starts afresh",
       {{0, 0, 1, false, false}, {300.5, 300.5, 1, false, false}, {350, 350, 2, false, false}, {651, 651, 2, false, false},
        {700, 700, 3, true, false}},
       "", 2},
      {"a pause of 200 s", {{0, 0, 1, true, false}, {5, 5, 1, true, false}, {5, 205, 1, true, false}, {6, 206, 1, true, false}}, ""},
      {"a pause of 300 s left by its main button",
       {{0, 0, 1, true, false}, {5, 5, 1, true, false}, {5, 305.5, 1, true, false}, {5, 310, 1, true, false},
        {6, 311, 1, true, false}},
       "", 1},
      {"a pause its main button does not leave",
       {{0, 0, 1, true, false}, {5, 5, 1, true, false}, {5, 305.5, 1, true, false}, {5, 426, 1, true, false}},
       "game time moves again within 120 s of frame time once the main button is pressed: it has stood at 5.00 s since "
       "5.00 s of frame time, pressed at 305.50 s",
       1},
      {"a pause with no main button to leave it",
       {{0, 0, 1, true, false, false}, {5, 5, 1, true, false, false}, {5, 305.5, 1, true, false, false}},
       "game time never stands still for 300 s of frame time: it has stood at 5.00 s since 5.00 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app::LivenessInvariant check;
    std::string broken;
    int presses = 0;
    for (const Look& l : c.looks) {
      // The values are passed by position, so their order has to match the fields of the
      // invariant's own look.
      broken = Verdict(check.Check({l.game, l.frame, l.loads, l.playing, l.endScreen, l.mainButton, l.step}));
      // This is asked after every look, so a request that stayed up over several looks would be
      // counted more than once. The expected single press therefore also proves that it is made
      // only once.
      if (check.PressMainButton()) ++presses;
      if (!broken.empty()) break;
    }
    if (*c.broken == '\0') EXPECT_EQ(broken, "");
    else EXPECT_TRUE(StartsWith(broken, c.broken)) << broken;
    // The presses are compared for broken cases too: a scene must have had its button pressed
    // before it is blamed for not moving on.
    EXPECT_EQ(presses, c.presses);
  }
}

// A look gives the stored total, the purchases and the price of one. The total may fall by at most
// purchases times price: from 300 with one purchase at 100, 200 holds, 260 holds because a prize
// can come in the same frame, and 100 breaks. With a price of 0 nothing may be lost.
TEST(CoinInvariant, TheStoredTotalDropsOnlyByAPurchaseAndNeverBelowZero) {
  struct Case {
    const char* name;
    int64_t start;
    std::vector<app::CoinInvariant::Look> looks;
    const char* broken;
  };
  // Going from 50 to -50 fits the price of one purchase, so only the rule against negative totals
  // catches it. A store that already starts at -7 may stay there or rise to 90, but -8 breaks.
  const Case cases[] = {
      {"banked coins", 0, {{90, 0, 100}, {300, 0, 100}}, ""},
      {"a purchase", 300, {{200, 1, 100}}, ""},
      {"a purchase and a prize in one frame", 300, {{260, 1, 100}}, ""},
      {"coins gone without a purchase", 300, {{299, 0, 100}}, "the stored coin total drops only by a purchase: 300 -> 299"},
      {"a purchase charged twice", 300, {{100, 1, 100}}, "the stored coin total drops only by a purchase: 300 -> 100 with 1"},
      {"a free purchase that takes coins", 300, {{200, 1, 0}}, "the stored coin total drops only by a purchase"},
      {"below zero", 50, {{-50, 1, 100}}, "the stored coin total never goes negative: 50 -> -50"},
      {"a damaged store read as it is", -7, {{-7, 0, 100}, {-7, 0, 100}}, ""},
      {"a damaged store the game lowers", -7, {{-8, 0, 100}}, "the stored coin total never goes negative"},
      {"a damaged store the game mends", -7, {{90, 0, 100}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting total is the baseline for the first look; without it a drop in the very first
    // frame could not be seen.
    app::CoinInvariant check(c.start);
    std::string broken;
    for (const app::CoinInvariant::Look& l : c.looks) {
      broken = Verdict(check.Check(l));
      if (!broken.empty()) break;
    }
    if (*c.broken == '\0') EXPECT_EQ(broken, "");
    else EXPECT_TRUE(StartsWith(broken, c.broken)) << broken;
  }
}

}  // namespace
