/*
 * Plays visits to the chest room: prizes are hidden, chests chosen, keys spent, prizes banked,
 * fresh keys bought and the room left. Options and stored values go in before OpenRoom; then a
 * choice or click is made and time is run on to the moment an effect is due. Two key counts differ
 * on purpose: KeyCount() drops when a chest is chosen, the stored count only when that chest's
 * prize is banked. A prize is revealed about a second after the choice, banked then or a frame
 * later, and handed over to the counter on screen afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/progress/StoreKeys.h"
#include "platform/ui/Ui.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/LogCapture.h"

using namespace rewardtest;
using game::ChestUI;
using game::PrizeType;

namespace {

engine::Vec2 CentreOf(engine::GameObject& o) {
  return engine::Ui::Get().ScreenRect(*o.GetComponent<engine::RectTransform>()).Center();
}

// A click delivered in the next frame: press and release latched together.
void ClickNextFrame(RewardsFixture& f, engine::GameObject& o) {
  const engine::Vec2 at = CentreOf(o);
  engine::Input::Get().InjectPointerDown(at);
  engine::Input::Get().InjectPointerUp(at);
  f.Frames();
}

// Call it only once the room is open, since the prize is dereferenced and is dealt out on opening.
PrizeType KindOf(ChestUI& chest) { return chest.GetPrize()->type; }

// The icon's state is 0 while its key is available and 1 once it is spent.
int KeyState(RewardsFixture& f, int key) {
  return f.Room().keys[static_cast<size_t>(key)]->GetComponent<engine::Animator>()->GetInteger("state");
}

bool ChestTappable(RewardsFixture& f, int chest) {
  return f.Chest(chest).GetComponent<engine::Button>()->IsInteractable();
}

// Opens chests one by one, each after the chests take taps again.
void Open(RewardsFixture& f, std::initializer_list<int> chests) {
  // After 0.6 s the chests take taps again, but the chest just chosen has not shown its prize yet.
  // When Open returns, the last prize is still hidden and not banked.
  for (int c : chests) {
    f.Room().ChooseChest(c);
    f.Seconds(0.6);
  }
}

}  // namespace

TEST(ChestRoom, TheBestPrizeLandsInExactlyBestPrizeCountChestsAndAnywhere) {
  // `hidden` is how many chests get the best prize and `left` what remains of the count
  // afterwards. Six chests with a count of 8 hide min(6, 8) = 6 and leave 8 - 6 = 2.
  struct Case { int chests; int best; int hidden; int left; };
  for (const Case c : {Case{9, 1, 1, 0}, Case{9, 0, 0, 0}, Case{9, 3, 3, 0}, Case{6, 8, 6, 2}}) {
    std::map<int, int> bestAt;
    // Fixed seeds keep the result repeatable, and 120 of them give each of nine chests about 13
    // turns at a single best prize, enough to expect every place to come up.
    for (uint64_t seed = 1; seed <= 120; ++seed) {
      RewardOptions o;
      o.chestCount = c.chests;
      o.bestPrizeCount = c.best;
      RewardsFixture f(o, seed);
      f.OpenRoom();
      ASSERT_EQ(f.Room().Positions().size(), static_cast<size_t>(c.chests));
      int best = 0;
      for (int i = 0; i < c.chests; ++i) {
        ASSERT_NE(f.Chest(i).GetPrize(), nullptr);
        EXPECT_FALSE(f.Chest(i).PrizeObject()->ActiveSelf()) << "the prize hides until it is revealed";
        const bool isBest = KindOf(f.Chest(i)) == PrizeType::Best;
        // Positions() marks a best prize with 1, and must agree with the prizes the chests really
        // hold.
        EXPECT_EQ(isBest, f.Room().Positions()[static_cast<size_t>(i)] == 1);
        best += isBest;
        if (isBest) ++bestAt[i];
      }
      ASSERT_EQ(best, c.hidden) << "seed " << seed;
      EXPECT_EQ(f.Room().bestPrizeCount, c.left);
    }
    if (c.best == 1) {
      EXPECT_EQ(bestAt.size(), 9u) << "every chest can hide the best prize";
    }
  }
}

TEST(ChestRoom, TheSameSeedHidesTheSamePrizes) {
  auto layout = [](uint64_t seed) {
    // A new fixture for each call means equal layouts can only come from the seed, not from state
    // carried over.
    RewardsFixture f({}, seed);
    f.OpenRoom();
    return f.Room().Positions();
  };
  EXPECT_EQ(layout(7), layout(7));
  std::set<std::vector<int>> layouts;
  for (uint64_t seed = 1; seed <= 12; ++seed) layouts.insert(layout(seed));
  // Different seeds may land on the same layout, so twelve of them are asked for more than three
  // distinct ones, not twelve.
  EXPECT_GT(layouts.size(), 3u);
}

TEST(ChestRoom, KeysAreSpentFromTheEndAndAnOpenChestCostsNothing) {
  RewardsFixture f;
  f.OpenRoom();
  // Chests 4, 0 and 8 use up icons 2, 1 and 0: the icon follows from how many keys are left, not
  // from which chest is chosen.
  Open(f, {4});
  EXPECT_EQ(f.Room().KeyCount(), 2);
  EXPECT_EQ(KeyState(f, 2), 1);
  EXPECT_EQ(KeyState(f, 1), 0);
  Open(f, {4});
  EXPECT_EQ(f.Room().KeyCount(), 2) << "choosing an open chest spends no key";
  Open(f, {0});
  EXPECT_EQ(KeyState(f, 1), 1);
  EXPECT_EQ(KeyState(f, 0), 0);
  Open(f, {8});
  EXPECT_EQ(KeyState(f, 0), 1);
  EXPECT_EQ(f.Room().KeyCount(), 0);
}

TEST(ChestRoom, TwoClicksOnConsecutiveFramesWithOneKeyLeftOpenOneChest) {
  RewardsFixture f;
  f.OpenRoom();
  Open(f, {0, 1});
  ASSERT_EQ(f.Room().KeyCount(), 1);
  ASSERT_TRUE(ChestTappable(f, 2));
  ClickNextFrame(f, f.Chest(2).GetGameObject());
  ASSERT_TRUE(f.Chest(2).IsOpened());
  ASSERT_TRUE(ChestTappable(f, 3)) << "the chests stop taking taps only on the next frame";
  // Chest 3's button still accepts this click, so it is the key count, already 0, that must turn
  // it away.
  ClickNextFrame(f, f.Chest(3).GetGameObject());
  EXPECT_FALSE(f.Chest(3).IsOpened()) << "no key left: the second click does nothing";
  EXPECT_EQ(f.Room().KeyCount(), 0);
  // The offers are due 1.0 s after the last key is spent, so 1.2 s is past that point.
  f.Seconds(1.2);
  EXPECT_TRUE(f.Find("Fresh Keys")->ActiveSelf()) << "the room is out of keys as usual";
}

TEST(ChestRoom, OutOfKeysTheKeysFadeAndAreResetAndBothOffersAppear) {
  RewardsFixture f;
  f.OpenRoom();
  Open(f, {0, 1});
  // Chosen directly, not through Open, so that `chosen` is the very moment the last key goes. From
  // there the chests lock on the next frame, the icons have faded by 0.5 s, and at 1.0 s they are
  // hidden and reset while the offers appear.
  f.Room().ChooseChest(2);
  const double chosen = f.Now();
  f.Frames();
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(ChestTappable(f, i));
  auto* group = f.Room().keysContainer->GetComponent<engine::CanvasGroup>();
  float lastAlpha = group->alpha;
  // The 1e-6 absorbs rounding in the summed frame times, which could otherwise make the loop run
  // one frame too many.
  while (f.Now() - chosen < 0.5 - 1e-6) {
    f.Frames();
    EXPECT_LE(group->alpha, lastAlpha);
    lastAlpha = group->alpha;
  }
  f.Frames();
  EXPECT_EQ(group->alpha, 0.0f) << "faded out within 0.5 s";
  EXPECT_TRUE(f.Room().keysContainer->ActiveSelf());
  while (f.Now() - chosen < 1.0 - 1e-6) f.Frames();
  EXPECT_FALSE(f.Room().keysContainer->ActiveSelf());
  EXPECT_TRUE(f.Find("Fresh Keys")->ActiveSelf());
  EXPECT_TRUE(f.Find("No Thanks")->ActiveSelf());
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(KeyState(f, k), 0);
    EXPECT_EQ(f.Room().keys[static_cast<size_t>(k)]->GetChild(0)->GetTransform().LocalScale(), engine::Vec3(1.0f));
  }
  f.Seconds(2);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(ChestTappable(f, i)) << "the chests wait for fresh keys";
}

TEST(ChestRoom, ABestPrizeIsBankedAsItIsRevealed) {
  RewardOptions o;
  o.bestPrizeCount = 9;  // every chest holds the best prize
  RewardsFixture f(o);
  f.Prefs().SetInt("Coin", 40);
  game::StoreKeys(3);
  f.OpenRoom();
  f.Room().ChooseChest(0);
  f.Seconds(1.0);
  EXPECT_TRUE(f.Chest(0).PrizeObject()->ActiveSelf());
  // The best prize is worth 300 here: 40 + 300 = 340.
  EXPECT_EQ(f.Coins().GetTotalCoin(), 340);
  EXPECT_EQ(game::StoredKeys(), 2);
  f.Seconds(2.0);
  EXPECT_EQ(f.Coins().GetTotalCoin(), 340) << "the hand-over banks nothing more";
}

TEST(ChestRoom, ACoinPrizeIsBankedOnItsFirstFrameWithTheKeyItUsed) {
  RewardOptions o;
  o.bestPrizeCount = 0;  // every chest a coin prize
  RewardsFixture f(o);
  f.Prefs().SetInt("Coin", 40);
  game::StoreKeys(3);
  f.OpenRoom();
  f.Room().ChooseChest(5);
  // This stops on the frame of the reveal, when the prize object is active but its amount is not
  // yet drawn. A frame more and the two checks for unchanged values would fail.
  f.Seconds(1.0);
  ASSERT_TRUE(f.Chest(5).PrizeObject()->ActiveSelf());
  EXPECT_EQ(f.Coins().GetTotalCoin(), 40) << "drawn on the prize's first frame, the next one";
  EXPECT_EQ(game::StoredKeys(), 3);
  f.Frames();
  // Read only after the frame that draws the amount, since the prize holds no final value before
  // it.
  const int prize = f.Chest(5).GetPrize()->coin;
  EXPECT_EQ(f.Coins().GetTotalCoin(), 40 + prize);
  EXPECT_EQ(game::StoredKeys(), 2) << "the key is used with its prize, in the same transaction";
  EXPECT_EQ(f.TextOf("Room Coins"), "40") << "the counter catches up at the hand-over";
  f.Seconds(2.0);
  EXPECT_EQ(f.Coins().GetTotalCoin(), 40 + prize) << "the hand-over banks nothing more";
  EXPECT_EQ(f.TextOf("Room Coins"), std::to_string(40 + prize));
}

TEST(ChestRoom, StoredKeysCountAChestWhosePrizeIsNotBankedYet) {
  RewardsFixture f;
  game::StoreKeys(3);
  f.OpenRoom();
  f.Room().ChooseChest(0);
  f.Seconds(0.6);
  f.Room().ChooseChest(1);  // opened before the first prize shows
  // Now 1.1 s after the first choice and 0.5 s after the second: chest 0 is banked and chest 1 is
  // not, so the store holds 1 key + 1 unbanked chest = 2. At 1.7 s chest 1 is banked as well and 1
  // remains.
  f.Seconds(0.5);
  ASSERT_TRUE(f.Chest(0).IsBanked());
  EXPECT_EQ(game::StoredKeys(), 2) << "one key left and one chest still to bank";
  f.Seconds(0.6);
  EXPECT_EQ(game::StoredKeys(), 1);
}

TEST(ChestRoom, TheIdleWaveRunsThroughTheClosedChestsAndSkipsOpenOnes) {
  RewardsFixture f;
  f.OpenRoom();
  const double start = f.Now();
  // -1 means not seen yet, so only the first frame of each change is recorded.
  std::vector<double> idleAt(9, -1.0);
  std::vector<double> stillAt(9, -1.0);
  // Long enough for the whole wave to start, as the last chest begins at 8 * 0.15 = 1.2 s.
  while (f.Now() - start < 1.4) {
    for (int i = 0; i < 9; ++i) {
      const int state = f.Chest(i).animator->GetInteger("state");
      if (state == 1 && idleAt[i] < 0) idleAt[i] = f.Now() - start;
      if (state == 0 && idleAt[i] >= 0 && stillAt[i] < 0) stillAt[i] = f.Now() - start;
    }
    f.Frames();
  }
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(idleAt[i], 0.15 * i, 1.0 / 60.0 + 1e-6) << "chest " << i;
  // Only three chests can be checked for the full second: chest 2 idles from 0.3 to 1.3 s, while
  // chest 3 would end at 1.45 s, after the 1.4 s watched.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(stillAt[i] - idleAt[i], 1.0, 1.0 / 60.0 + 1e-6);

  // Chest 8 is idling now; opened within its second, it still gets 0 when that second ends.
  f.Room().ChooseChest(8);
  EXPECT_EQ(f.Chest(8).animator->GetInteger("state"), 2);
  // Chest 8 began to idle at about 1.2 s, so its second ends near 2.2 s; 1.4 + 0.85 = 2.25 s is
  // just past it.
  f.Seconds(0.85);
  EXPECT_EQ(f.Chest(8).animator->GetInteger("state"), 0);
  // The hand-over restarts the wave (keys are left); the open chest is skipped from then on.
  f.Seconds(3.0);
  // 120 frames are about 2 s, more than the 1.2 s a wave takes to reach chest 8.
  for (int frame = 0; frame < 120; ++frame) {
    EXPECT_NE(f.Chest(8).animator->GetInteger("state"), 1);
    f.Frames();
  }
  EXPECT_TRUE(f.Room().RunIdle());
}

TEST(ChestRoom, AnEmptyRoomWaitsAFrameInsteadOfSpinning) {
  RewardOptions o;
  o.chestCount = 0;
  RewardsFixture f(o);
  f.OpenRoom();
  // Coming back from this call is itself the check: a wave looping over no chests without waiting
  // would never let the frame end.
  f.Frames(30);
  EXPECT_TRUE(f.Room().RunIdle());
  // With no chests none is left closed, so an empty room counts as fully unlocked.
  EXPECT_TRUE(f.Room().AllChestsUnlocked());
}

TEST(ChestRoom, ChooseChestOutsideTheListDoesNothing) {
  RewardsFixture f;
  f.OpenRoom();
  // Set up after the room is open, so that only warnings from the two calls below are counted.
  testsupport::LogCapture log;
  f.Room().ChooseChest(-1);
  // The nine chests are numbered 0 to 8, so 9 is the first number past the end.
  f.Room().ChooseChest(9);
  EXPECT_EQ(f.Room().KeyCount(), 3);
  EXPECT_EQ(log.Count(spdlog::level::warn), 2);
}

TEST(ChestRoom, FreshKeysChargeOnceRestoreThreeKeysAndTheChestsTakeTapsOnTheNextFrame) {
  RewardsFixture f;
  f.Prefs().SetInt("Coin", 500);
  game::StoreKeys(3);
  f.OpenRoom();
  Open(f, {0, 1});
  f.Room().ChooseChest(2);
  // At 1.1 s the offers are up and the third prize is banked too. `before` then includes all three
  // prizes, whose amounts vary, and no later banking can blur the charge of 100.
  f.Seconds(1.1);
  const int before = f.Coins().GetTotalCoin();
  ASSERT_EQ(game::StoredKeys(), 0);
  engine::GameObject* offer = f.Find("Fresh Keys");
  ASSERT_TRUE(offer->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_EQ(f.TextOf("Price"), "100");

  ClickNextFrame(f, *offer);
  EXPECT_EQ(f.Coins().GetTotalCoin(), before - 100);
  EXPECT_EQ(game::StoredKeys(), 3) << "the charge and the keys in one transaction";
  EXPECT_EQ(f.Room().KeyCount(), 3);
  EXPECT_FALSE(offer->GetComponent<engine::Button>()->interactable) << "closed inside the call";
  EXPECT_TRUE(offer->ActiveSelf()) << "hidden on the next frame";
  // Called directly, past the closed button, so the room itself has to refuse the second purchase.
  f.Room().CallbackHandler();  // a second quick tap
  EXPECT_EQ(f.Coins().GetTotalCoin(), before - 100) << "charged once";
  f.Frames();
  EXPECT_FALSE(offer->ActiveSelf());
  EXPECT_FALSE(f.Find("No Thanks")->ActiveSelf());
  EXPECT_TRUE(f.Room().keysContainer->ActiveSelf());
  EXPECT_TRUE(ChestTappable(f, 5));
  auto* group = f.Room().keysContainer->GetComponent<engine::CanvasGroup>();
  // The icons start close to invisible and do not reappear at full strength.
  EXPECT_LT(group->alpha, 0.1f);
  f.Seconds(0.55);
  EXPECT_EQ(group->alpha, 1.0f) << "the keys fade in over 0.5 s";
  Open(f, {3});
  EXPECT_EQ(KeyState(f, 2), 1) << "the fresh set is spent from the end again";
}

TEST(ChestRoom, FreshKeysCannotBeBoughtShortOfThePrice) {
  RewardOptions o;
  // Out of reach of the coins held even after three prizes, so the offer shows but cannot be
  // taken.
  o.keyPrice = 100000;
  RewardsFixture f(o);
  f.OpenRoom();
  Open(f, {0, 1});
  f.Room().ChooseChest(2);
  f.Seconds(1.1);
  engine::GameObject* offer = f.Find("Fresh Keys");
  ASSERT_TRUE(offer->ActiveSelf());
  EXPECT_FALSE(offer->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_EQ(f.TextOf("Price"), "100000");
  const int before = f.Coins().GetTotalCoin();
  // The direct call skips the disabled button and shows that the room checks the price for itself.
  f.Room().CallbackHandler();
  EXPECT_EQ(f.Room().KeyCount(), 0);
  EXPECT_EQ(f.Coins().GetTotalCoin(), before);
  EXPECT_TRUE(f.Find("No Thanks")->GetComponent<engine::Button>()->IsInteractable());
}

TEST(ChestRoom, NoThanksLeavesOnTheNextFrameAndAnOfferTappedAfterItChargesNothing) {
  RewardsFixture f;
  f.Prefs().SetInt("Coin", 500);
  f.OpenRoom();
  Open(f, {0, 1});
  f.Room().ChooseChest(2);
  f.Seconds(1.1);
  const int before = f.Coins().GetTotalCoin();
  // The reference empties when the reload destroys the manager, which makes it the sign that the
  // old scene is gone.
  engine::Ref<game::GameManager> old(&f.Manager());
  // Leaving takes three frames: the click marks the room as leaving, the next frame stores the
  // keys and asks for the reload, and the one after starts with the reload.
  ClickNextFrame(f, *f.Find("No Thanks"));
  EXPECT_TRUE(f.Room().IsLeaving());
  EXPECT_FALSE(f.Find("Fresh Keys")->GetComponent<engine::Button>()->interactable);
  f.Room().CallbackHandler();
  ClickNextFrame(f, *f.Find("Fresh Keys"));  // the frame that stores the keys and asks for the reload
  EXPECT_EQ(game::StoredKeys(), 0);
  EXPECT_TRUE(old) << "the reload comes at the next frame's start";
  f.Frames();
  EXPECT_FALSE(old);
  EXPECT_EQ(f.Coins().GetTotalCoin(), before) << "nothing was charged";
}

TEST(ChestRoom, TheWholeKeyCycleEndsByItselfTwoAndAHalfSecondsAfterTheLastChest) {
  RewardsFixture f;
  f.Prefs().SetInt("Coin", 1000);
  game::StoreKeys(3);
  f.OpenRoom();
  // Three sets of three keys open chests 0 to 2, 3 to 5 and 6 to 8. Fresh keys are bought only
  // after the first two sets, because the last chest of the third sends the room away instead.
  for (int set = 0; set < 3; ++set) {
    Open(f, {3 * set, 3 * set + 1});
    f.Room().ChooseChest(3 * set + 2);
    if (set < 2) {
      f.Seconds(1.1);
      ASSERT_TRUE(f.Find("Fresh Keys")->ActiveSelf()) << "set " << set;
      ASSERT_EQ(game::StoredKeys(), 0);
      f.Room().CallbackHandler();
      f.Frames();
    }
  }
  ASSERT_TRUE(f.Room().AllChestsUnlocked());
  EXPECT_TRUE(f.Room().IsLeaving());
  EXPECT_FALSE(f.Find("Fresh Keys")->ActiveSelf()) << "no offers after the last chest";
  const double last = f.Now();
  engine::Ref<game::GameManager> old(&f.Manager());
  int sum = 0;
  bool storedBeforeReload = false;
  while (old) {
    f.Frames();
    // The chests go with the old scene, so their amounts are summed once while it still exists, on
    // the frame where the 2.5 s are up.
    if (old && f.Now() - last >= 2.5 - 1e-6 && !storedBeforeReload) {
      storedBeforeReload = true;
      EXPECT_EQ(game::StoredKeys(), 0);
      for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(f.Chest(i).IsBanked()) << "chest " << i << ": even the last prize is banked";
        sum += f.Chest(i).GetPrize()->coin;
      }
      // Two purchases at 100 each make the 200; the nine prizes make up `sum`.
      EXPECT_EQ(f.Coins().GetTotalCoin(), 1000 - 200 + sum);
    }
    // Also bounds the loop: without a reload the test fails here instead of running on.
    ASSERT_LT(f.Now() - last, 2.6) << "the room leaves 2.5 s after the last chest";
  }
  EXPECT_TRUE(storedBeforeReload);
  // The same total must still be there after the reload, when `sum` is all that remains of the old
  // chests.
  EXPECT_EQ(f.Coins().GetTotalCoin(), 1000 - 200 + sum);
  EXPECT_EQ(game::StoredKeys(), 0);
}
