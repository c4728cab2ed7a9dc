#include "content/LevelCompletePanelContent.h"

#include "content/KeySlotsContent.h"
#include "content/Palette.h"
#include "content/RewardKit.h"
#include "content/UiKit.h"
#include "game/rewards/KeySlots.h"
#include "game/rewards/LevelCompletePanel.h"
#include "game/rewards/SpreadCollectable.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace content {

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kBackdrop{0.08f, 0.10f, 0.24f, 0.82f};

// The banner with its stars (lit for the placement by the panel) and the placement under it;
// hidden until the panel shows it.
GameObject* MakeTitle(GameObject& panel, game::LevelCompletePanel& screen) {
  GameObject* title = MakeElement(panel, "Level Complete Text", Vec2(0.5f, 0.76f), Vec2(0.0f), Vec2(960, 200));
  engine::Image* banner =
      MakeImage(*title, "Banner", rewardsprites::kRibbon, palette::kWhite, Vec2(0.5f), Vec2(0.0f), Vec2(960, 200));
  MakeText(banner->GetGameObject(), "Title", "LEVEL COMPLETE!", 104, Vec2(0.5f), Vec2(0, 4), Vec2(900, 160), palette::kWhite);
  screen.stars = {
      MakeImage(*title, "Star Left", rewardsprites::kStar, palette::kWhite, Vec2(0.5f), Vec2(-210, 190), Vec2(150, 150)),
      MakeImage(*title, "Star Middle", rewardsprites::kStar, palette::kWhite, Vec2(0.5f), Vec2(0, 230), Vec2(200, 200)),
      MakeImage(*title, "Star Right", rewardsprites::kStar, palette::kWhite, Vec2(0.5f), Vec2(210, 190), Vec2(150, 150)),
  };
  screen.placementText = MakeText(*title, "Result Placement Text", "1st", 120, Vec2(0.5f), Vec2(0, -190), Vec2(400, 150),
                                  palette::kWhite);
  title->SetActive(false);
  return title;
}

}  // namespace

GameObject* BuildLevelCompletePanel(GameObject& canvas) {
  RegisterRewardSprites();
  GameObject* panel = MakeStretched(canvas, "Level Complete Panel");
  auto* screen = panel->AddComponent<game::LevelCompletePanel>();
  MakeBackdrop(*panel, "Backdrop", kBackdrop);

  screen->levelCompleteText = MakeTitle(*panel, *screen);

  // The card with the level's coins: the card is the element's own picture, so what lies on it
  // lies inside it.
  GameObject* card = MakeElement(*panel, "Coins Card", Vec2(0.5f, 0.47f), Vec2(0.0f), Vec2(820, 560));
  card->AddComponent<engine::Image>(rewardsprites::kCard, palette::kWhite);
  MakeText(*card, "Card Title", "COINS COLLECTED", 62, Vec2(0.5f, 1.0f), Vec2(0, -90), Vec2(760, 90), palette::kInk);
  engine::Image* glow =
      MakeImage(*card, "Glow", rewardsprites::kGlow, palette::kWhite, Vec2(0.5f), Vec2(-180, -40), Vec2(260, 260));
  MakeImage(glow->GetGameObject(), "Big Coin", rewardsprites::kCoin, palette::kWhite, Vec2(0.5f), Vec2(0.0f), Vec2(210, 210));
  screen->levelCoinText = MakeText(*card, "Level Coin Text", "+0", 150, Vec2(0.5f), Vec2(125, -40), Vec2(320, 180),
                                   palette::kInk);
  // The badge is the multiplier's text object: the panel shows it only for a multiplier above 1.
  // It sits on the card's corner, over the count.
  GameObject* badge = MakeElement(*card, "Multiplier Badge", Vec2(0.5f), Vec2(290, 100), Vec2(170, 110));
  badge->GetComponent<engine::RectTransform>()->overlay = true;
  badge->AddComponent<engine::Image>(rewardsprites::kBadge, palette::kWhite);
  auto* multiplier = badge->AddComponent<engine::Text>("x1", 74.0f);
  multiplier->color = palette::kWhite;
  screen->multiplierText = multiplier;
  badge->SetActive(false);
  screen->bankText = MakeText(*card, "Bank Text", "", 54, Vec2(0.5f, 0.0f), Vec2(0, 62), Vec2(760, 72), palette::kInk);

  // The keys toward the chest room, with the one this level brings.
  game::KeySlots* keys = MakeKeySlots(*panel, Vec2(0.5f, 0.15f), Vec2(0, 212));
  keys->showStoredKeys = false;
  screen->keySlots = keys;

  engine::Ref<game::LevelCompletePanel> ref(screen);
  engine::Button* claim = MakeButton(*panel, "Claim Button", "CLAIM", palette::kPlay, Vec2(0.5f, 0.15f), Vec2(0.0f),
                                     Vec2(640, 200), [ref] {
                                       if (game::LevelCompletePanel* p = ref.Get()) p->Earn();
                                     });
  claim->GetGameObject().GetComponent<engine::Image>()->sprite = rewardsprites::kGreen;
  claim->mainButton = true;
  claim->GetGameObject().SetActive(false);
  screen->replayButton = &claim->GetGameObject();

  // Drawn after the card, so the coins fly over it into the counter.
  CoinCounter total = MakeCoinCounter(*panel, "Total Coins", Vec2(1.0f, 1.0f), Vec2(-190, -120));
  screen->totalCoinText = total.text;
  screen->spreadCollectable =
      MakeCoinBurst(*panel, "Coin Burst", Vec2(0.5f, 0.47f), Vec2(-180, -40), total.icon, 10, 240, 200);
  return panel;
}

}  // namespace content
