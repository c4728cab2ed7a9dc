/*
 * Registers the looks of the reward screens' sprites and builds the coin pieces those screens
 * share. The builders refer to sprites by name only, so the looks and the sizes live in one place.
 * A counter's icon can serve as the target of MakeCoinBurst, whose coins are made from
 * FlyingCoinTemplate. The scene owns the objects; callers get plain pointers.
 */
#include "content/RewardKit.h"

#include "content/Palette.h"
#include "content/UiKit.h"
#include "game/rewards/SpreadCollectable.h"
#include "game/rewards/UICoin.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::SpriteShape;
using engine::SpriteStyle;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

// Registers the look and the size under the same name, so that neither catalog has a sprite the
// other lacks.
void Look(const char* name, SpriteStyle style, Vec2 size) {
  engine::SpriteStyles::Get().Register(name, std::move(style));
  engine::SpriteCatalog::Get().Register(name, size);
}

// Sets only the shape and the colour; the rest keeps SpriteStyle's defaults until the caller
// changes it.
SpriteStyle Shape(SpriteShape shape, Vec4 color) {
  SpriteStyle s;
  s.shape = shape;
  s.color = color;
  return s;
}

}  // namespace

void RegisterRewardSprites() {
  SpriteStyle coin = Shape(SpriteShape::Circle, Vec4(1.0f, 0.80f, 0.15f, 1.0f));
  coin.outlineWidth = 0.1f;
  coin.outlineColor = Vec4(0.80f, 0.50f, 0.05f, 1.0f);
  coin.glyph = "$";
  coin.glyphColor = Vec4(0.72f, 0.42f, 0.02f, 1.0f);
  coin.shadow = 0.4f;
  Look(rewardsprites::kCoin, coin, Vec2(96, 96));

  SpriteStyle card = Shape(SpriteShape::RoundedRect, Vec4(1.0f, 1.0f, 1.0f, 0.96f));
  card.cornerRadius = 0.14f;
  card.shadow = 0.6f;
  Look(rewardsprites::kCard, card, Vec2(820, 620));

  SpriteStyle ribbon = Shape(SpriteShape::Pill, palette::kAccent);
  ribbon.outlineWidth = 0.06f;
  ribbon.outlineColor = Vec4(0.75f, 0.38f, 0.02f, 1.0f);
  ribbon.shine = 0.8f;
  ribbon.shadow = 0.7f;
  Look(rewardsprites::kRibbon, ribbon, Vec2(960, 200));

  SpriteStyle star = Shape(SpriteShape::Star, Vec4(1.0f, 0.86f, 0.25f, 1.0f));
  star.shadow = 0.6f;
  Look(rewardsprites::kStar, star, Vec2(160, 160));

  // At 0.42 alpha, and with no outline or shadow set, what lies behind shows through.
  Look(rewardsprites::kGlow, Shape(SpriteShape::Circle, Vec4(1.0f, 0.80f, 0.28f, 0.42f)), Vec2(240, 240));

  SpriteStyle green = Shape(SpriteShape::Pill, palette::kPlay);
  green.outlineWidth = 0.06f;
  green.outlineColor = Vec4(0.05f, 0.38f, 0.14f, 0.9f);
  green.shine = 1.0f;
  green.shadow = 1.0f;
  Look(rewardsprites::kGreen, green, Vec2(640, 200));

  // A thin white veil of 0.22 alpha, not a grey paint: it takes its tone from what is behind it.
  SpriteStyle grey = Shape(SpriteShape::Pill, Vec4(1.0f, 1.0f, 1.0f, 0.22f));
  grey.outlineWidth = 0.05f;
  grey.outlineColor = Vec4(1.0f, 1.0f, 1.0f, 0.5f);
  Look(rewardsprites::kGrey, grey, Vec2(440, 130));

  SpriteStyle badge = Shape(SpriteShape::Pill, palette::kDanger);
  badge.outlineWidth = 0.08f;
  badge.outlineColor = Vec4(1.0f, 1.0f, 1.0f, 0.9f);
  badge.shine = 0.6f;
  Look(rewardsprites::kBadge, badge, Vec2(170, 110));

  SpriteStyle body = Shape(SpriteShape::RoundedRect, Vec4(0.62f, 0.36f, 0.16f, 1.0f));
  body.cornerRadius = 0.12f;
  body.outlineWidth = 0.05f;
  body.outlineColor = Vec4(0.32f, 0.16f, 0.06f, 1.0f);
  body.shadow = 0.7f;
  Look(rewardsprites::kChestBody, body, Vec2(240, 150));

  // At 262 wide against the body's 240, a centred lid overhangs by 11 on each side.
  SpriteStyle lid = Shape(SpriteShape::RoundedRect, Vec4(0.76f, 0.46f, 0.20f, 1.0f));
  lid.cornerRadius = 0.35f;
  lid.outlineWidth = 0.06f;
  lid.outlineColor = Vec4(0.32f, 0.16f, 0.06f, 1.0f);
  lid.shine = 0.7f;
  Look(rewardsprites::kChestLid, lid, Vec2(262, 96));

  SpriteStyle gold = Shape(SpriteShape::RoundedRect, Vec4(1.0f, 0.80f, 0.22f, 1.0f));
  gold.cornerRadius = 0.3f;
  gold.outlineWidth = 0.12f;
  gold.outlineColor = Vec4(0.70f, 0.45f, 0.05f, 1.0f);
  Look(rewardsprites::kGold, gold, Vec2(60, 60));

  SpriteStyle ring = Shape(SpriteShape::Ring, Vec4(1.0f, 0.82f, 0.25f, 1.0f));
  ring.outlineWidth = 0.28f;
  Look(rewardsprites::kKeyRing, ring, Vec2(80, 80));
}

// The parts are laid out from the middle of a pill 300 wide: the icon covers -148 to -52 and the
// text -48 to 140, so they do not touch and both stay inside the pill's ends at -150 and 150.
CoinCounter MakeCoinCounter(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position) {
  GameObject* counter = MakeElement(parent, name, anchor, position, Vec2(300, 110));
  counter->AddComponent<engine::Image>(sprites::kPill, palette::kShade);
  engine::Image* icon =
      MakeImage(*counter, name + " Icon", rewardsprites::kCoin, palette::kWhite, Vec2(0.5f), Vec2(-100, 0), Vec2(96, 96));
  GameObject& iconObject = icon->GetGameObject();
  auto* pop = iconObject.AddComponent<engine::Animator>();
  // A state without a clip, in which the icon simply rests.
  pop->AddState("Idle");
  engine::AnimationClip scale(0.2f, false);
  // The last key lies at the clip's full length of 0.2 s and returns to 1, so the icon is left at
  // its own size after each pop.
  scale.AddTransformTrack(engine::TransformProperty::LocalScale,
                          {{0.0f, Vec3(1.0f)}, {0.08f, Vec3(1.3f)}, {0.2f, Vec3(1.0f)}});
  pop->AddState("CollectableScale", std::move(scale));
  engine::Text* text = MakeText(*counter, name + " Text", "0", 64, Vec2(0.5f), Vec2(46, 0), Vec2(188, 100), palette::kWhite);
  return {&iconObject, text};
}

// The function captures nothing, so the template can be kept and run for as many coins as needed.
// Each root gets its rect first, marked as overlay so the coin is drawn over the screen.
engine::Template FlyingCoinTemplate() {
  return engine::Template{"Flying Coin", [](GameObject& root) {
                            root.AddComponent<engine::RectTransform>(Vec2(0.5f), Vec2(84, 84))->overlay = true;
                            root.AddComponent<engine::Image>(rewardsprites::kCoin, palette::kWhite);
                            root.AddComponent<game::UICoin>();
                          }};
}

// The target must exist already, usually a counter's icon, and is only pointed to, not owned.
game::SpreadCollectable* MakeCoinBurst(GameObject& parent, std::string name, Vec2 anchor, Vec2 position,
                                       GameObject* target, int coins, int spreadX, int spreadY) {
  GameObject* spawner = MakeElement(parent, std::move(name), anchor, position, Vec2(10, 10));
  spawner->GetComponent<engine::RectTransform>()->overlay = true;  // its coins fly over everything
  auto* burst = spawner->AddComponent<game::SpreadCollectable>();
  burst->spawnObject = FlyingCoinTemplate();
  burst->targetObject = target;
  // The spawner gets one less than was asked for: 10 coins store 9. Pass at least 1, as 0 would
  // store -1.
  burst->spawnCount = coins - 1;
  burst->spreadRangeX = spreadX;
  burst->spreadRangeY = spreadY;
  burst->startSize = 1.0f;
  return burst;
}

// Holds a Ref and not the element itself, so a track that still runs after the element is gone
// writes nothing. Only y is written; x stays as it was laid out.
std::function<void(float)> AnchoredYSetter(GameObject& element) {
  engine::Ref<engine::RectTransform> rect(element.GetComponent<engine::RectTransform>());
  return [rect](float y) {
    if (engine::RectTransform* r = rect.Get()) r->anchoredPosition.y = y;
  };
}

}  // namespace content
