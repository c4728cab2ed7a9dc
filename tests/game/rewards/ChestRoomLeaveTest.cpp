// Leaving the chest room: every prize won is banked before the reload, however quickly the
// player leaves, and the room's own reload always comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/progress/StoreKeys.h"
#include "platform/ui/Ui.h"
#include "tests/game/rewards/RewardsFixture.h"

using namespace rewardtest;

namespace {

void ClickNextFrame(RewardsFixture& f, engine::GameObject& o) {
  const engine::Vec2 at = engine::Ui::Get().ScreenRect(*o.GetComponent<engine::RectTransform>()).Center();
  engine::Input::Get().InjectPointerDown(at);
  engine::Input::Get().InjectPointerUp(at);
  f.Frames();
}

// The prizes of the chests opened, as the room holds them.
struct Won {
  int coins = 0;
  int chests = 0;
};

}  // namespace

// "No thanks" right as the offers show, and soon after: the last chest's prize may still be
// hidden (its reveal is due on the same frame as the offers) or not yet drawn.
TEST(ChestRoomLeave, AQuickNoThanksBanksEveryPrizeWon) {
  struct Case {
    const char* name;
    int bestPrizeCount;
    double afterOffers;  // seconds between the offers showing and the tap; negative: a call before
  };
  for (const Case c : {Case{"a call before the offers show", 0, -1.0}, Case{"the frame they show", 0, 0.0},
                       Case{"a best prize just revealed", 9, 0.0}, Case{"half a second on", 0, 0.5},
                       Case{"1.8 s on", 0, 1.8}}) {
    SCOPED_TRACE(c.name);
    RewardOptions o;
    o.bestPrizeCount = c.bestPrizeCount;
    RewardsFixture f(o);
    f.Prefs().SetInt("Coin", 40);
    game::StoreKeys(3);
    f.OpenRoom();
    // Three chests as fast as the room takes taps.
    for (int chest : {0, 1}) {
      f.Room().ChooseChest(chest);
      f.Seconds(0.5);
    }
    f.Room().ChooseChest(2);
    engine::GameObject* leave = f.Find("No Thanks");
    if (c.afterOffers < 0) {
      f.Frames();
      f.Room().NoThanks();
    } else {
      while (!leave->ActiveInHierarchy()) f.Frames();
      f.Seconds(c.afterOffers);
      ClickNextFrame(f, *leave);
    }
    ASSERT_TRUE(f.Room().IsLeaving());
    std::vector<game::ChestUI*> opened;
    for (int i = 0; i < 3; ++i) opened.push_back(&f.Chest(i));
    // The amounts and the banks as the last frame before the reload leaves them.
    auto look = [&opened] {
      Won won;
      for (game::ChestUI* chest : opened) {
        won.coins += chest->GetPrize()->coin;
        won.chests += chest->IsBanked();
      }
      return won;
    };
    engine::Ref<game::GameManager> old(&f.Manager());
    Won won = look();
    for (int frame = 0; old && frame < 10; ++frame) {
      f.Frames();
      if (old) won = look();
    }
    EXPECT_FALSE(old) << "\"no thanks\" leaves at once";
    EXPECT_EQ(won.chests, 3) << "every chest opened was banked before the reload";
    EXPECT_GT(won.coins, 0);
    EXPECT_EQ(f.Prefs().GetInt("Coin", 0), 40 + won.coins);
    EXPECT_EQ(game::StoredKeys(), 0) << "the room spends every key it opened with";
  }
}

// Keys beyond the three icons are counted beside them, spent first, and the icons after them.
TEST(ChestRoomKeys, KeysBeyondTheIconsAreCountedBesideThem) {
  struct Case {
    int stored;
    std::vector<std::string> counts;  // the count as the room opens, then after each choice ("" hidden)
  };
  for (const Case& c : {Case{0, {"", ""}}, Case{3, {"", ""}}, Case{4, {"+1", "", ""}}, Case{6, {"+3", "+2", "+1", "", ""}}}) {
    SCOPED_TRACE(c.stored);
    RewardsFixture f;
    game::StoreKeys(c.stored);
    f.OpenRoom();
    engine::GameObject& count = f.Room().extraKeysText->GetGameObject();
    for (size_t step = 0; step < c.counts.size(); ++step) {
      SCOPED_TRACE(step);
      const bool shown = !c.counts[step].empty();
      EXPECT_EQ(count.ActiveInHierarchy(), shown);
      if (shown) {
        EXPECT_EQ(f.Room().extraKeysText->text, c.counts[step]);
      }
      // An icon is spent only once the keys beyond the icons are gone.
      const int spent = std::max(0, 3 - f.Room().KeyCount());
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(f.Room().keys[static_cast<size_t>(k)]->GetComponent<engine::Animator>()->GetInteger("state"),
                  k >= 3 - spent ? 1 : 0);
      f.Room().ChooseChest(static_cast<int>(step));
      f.Seconds(0.6);
    }
  }
}

// A fresh set after extra keys were spent is three icons and no count.
TEST(ChestRoomKeys, FreshKeysShowNoCount) {
  RewardsFixture f;
  f.Prefs().SetInt("Coin", 1000);
  game::StoreKeys(4);
  f.OpenRoom();
  for (int chest = 0; chest < 4; ++chest) {
    f.Room().ChooseChest(chest);
    f.Seconds(0.6);
  }
  f.Seconds(1.0);
  ASSERT_TRUE(f.Find("Fresh Keys")->ActiveSelf());
  f.Room().CallbackHandler();
  f.Frames();
  EXPECT_EQ(f.Room().KeyCount(), 3);
  EXPECT_FALSE(f.Room().extraKeysText->GetGameObject().ActiveSelf());
}

// The room played to its end with two fresh sets of keys, the last chest chosen in slow motion:
// the reload comes 2.5 s of game time after it, whatever the time scale.
TEST(ChestRoomLeave, TheLastChestInSlowMotionStillLeavesByItself) {
  for (const float scale : {0.25f, 2.0f}) {
    SCOPED_TRACE(scale);
    RewardsFixture f;
    f.Prefs().SetInt("Coin", 1000);
    game::StoreKeys(3);
    f.OpenRoom();
    for (int chest = 0; chest < 8; ++chest) {
      f.Room().ChooseChest(chest);
      f.Seconds(chest % 3 == 2 ? 1.2 : 0.6);
      if (chest % 3 == 2) {
        ASSERT_TRUE(f.Find("Fresh Keys")->ActiveSelf());
        f.Room().CallbackHandler();
        f.Frames();
      }
    }
    f.engine.GetTime().SetTimeScale(scale);
    f.Room().ChooseChest(8);
    const double last = f.Now();
    ASSERT_TRUE(f.Room().IsLeaving());
    engine::Ref<game::GameManager> old(&f.Manager());
    double reloadAt = 0.0;
    while (old && f.Now() - last < 3.0) {
      reloadAt = f.Now();
      f.Frames();
    }
    EXPECT_FALSE(old) << "the reload came";
    EXPECT_NEAR(reloadAt - last, 2.5, scale / 60.0 + 1e-6) << "on the frame after the replay was due";
    EXPECT_EQ(game::StoredKeys(), 0);
  }
}
