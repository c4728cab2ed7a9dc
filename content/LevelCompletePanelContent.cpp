#include "content/LevelCompletePanelContent.h"

#include "content/Palette.h"
#include "content/RewardKit.h"
#include "content/UiKit.h"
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

// The banner with its stars; hidden until the panel shows it.
GameObject* MakeTitle(GameObject& panel) {
  GameObject* title = MakeElement(panel, "Level Complete Text", Vec2(0.5f, 0.76f), Vec2(0.0f), Vec2(960, 200));
  MakeImage(*title, "Banner", rewardsprites::kRibbon, palette::kWhite, Vec2(0.5f), Vec2(0.0f), Vec2(960, 200));
  MakeText(*title, "Title", "LEVEL COMPLETE!", 104, Vec2(0.5f), Vec2(0, 4), Vec2(900, 160), palette::kWhite);
  MakeImage(*title, "Star Left", rewardsprites::kStar, palette::kWhite, Vec2(0.5f), Vec2(-210, 190), Vec2(150, 150));
  MakeImage(*title, "Star Middle", rewardsprites::kStar, palette::kWhite, Vec2(0.5f), Vec2(0, 230), Vec2(200, 200));
  MakeImage(*title, "Star Right", rewardsprites::kStar, palette::kWhite, Vec2(0.5f), Vec2(210, 190), Vec2(150, 150));
  title->SetActive(false);
  return title;
}

}  // namespace

GameObject* BuildLevelCompletePanel(GameObject& canvas) {
  RegisterRewardSprites();
  GameObject* panel = MakeStretched(canvas, "Level Complete Panel");
  auto* screen = panel->AddComponent<game::LevelCompletePanel>();
  MakeImage(*panel, "Backdrop", "", kBackdrop, Vec2(0.5f), Vec2(0.0f), Vec2(1080, 1920))
      ->GetGameObject().GetComponent<engine::RectTransform>()->Stretch();

  screen->levelCompleteText = MakeTitle(*panel);

  // The card with the level's coins.
  GameObject* card = MakeElement(*panel, "Coins Card", Vec2(0.5f, 0.47f), Vec2(0.0f), Vec2(820, 560));
  MakeImage(*card, "Card", rewardsprites::kCard, palette::kWhite, Vec2(0.5f), Vec2(0.0f), Vec2(820, 560));
  MakeText(*card, "Card Title", "COINS COLLECTED", 62, Vec2(0.5f, 1.0f), Vec2(0, -90), Vec2(760, 90), palette::kInk);
  MakeImage(*card, "Glow", rewardsprites::kGlow, palette::kWhite, Vec2(0.5f), Vec2(-170, -40), Vec2(300, 300));
  MakeImage(*card, "Big Coin", rewardsprites::kCoin, palette::kWhite, Vec2(0.5f), Vec2(-170, -40), Vec2(210, 210));
  screen->levelCoinText = MakeText(*card, "Level Coin Text", "+0", 150, Vec2(0.5f), Vec2(110, -40), Vec2(360, 180),
                                   palette::kInk);
  // The badge is the multiplier's text object: the panel shows it only for a multiplier above 1.
  GameObject* badge = MakeElement(*card, "Multiplier Badge", Vec2(0.5f), Vec2(290, 100), Vec2(170, 110));
  badge->AddComponent<engine::Image>(rewardsprites::kBadge, palette::kWhite);
  auto* multiplier = badge->AddComponent<engine::Text>("x1", 74.0f);
  multiplier->color = palette::kWhite;
  screen->multiplierText = multiplier;
  badge->SetActive(false);

  engine::Ref<game::LevelCompletePanel> ref(screen);
  engine::Button* claim = MakeButton(*panel, "Claim Button", "CLAIM", palette::kPlay, Vec2(0.5f, 0.2f), Vec2(0.0f),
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
      MakeCoinBurst(*panel, "Coin Burst", Vec2(0.5f, 0.47f), Vec2(-170, -40), total.icon, 10, 240, 200);
  return panel;
}

}  // namespace content
