/*
 * Checks what CollectDrawList hands on for drawing: the order of items and their screen
 * rectangles, opacity, fill and font size, and how an image takes its size from the sprite
 * catalogue. Canvases come back to front by sort order, and inside one a parent comes before its
 * children, so later items cover earlier ones.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteCatalog.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldTextLabel.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using uitest::UiFixture;

TEST(DrawList, CanvasesInOrderElementsInPreOrderWithGroupOpacity) {
  UiFixture f;  // "Canvas", order 0
  GameObject* panel = f.Element("panel", nullptr, {0.5f, 0.5f}, {800, 400});
  panel->AddComponent<Image>("panel", Vec4(1, 0, 0, 0.8f));
  panel->AddComponent<CanvasGroup>(0.5f);
  GameObject* bar = f.Element("bar", panel, {0, 0}, {200, 100});
  bar->AddComponent<CanvasGroup>(0.5f);
  bar->AddComponent<Image>("bar")->fillAmount = 1.7f;
  auto* label = bar->AddComponent<Text>("Level 3", 40.0f);
  label->alignment = TextAlignment::Left;
  f.Element("hidden", panel, {0, 0}, {10, 10})->AddComponent<Image>("hidden");
  panel->FindChild("hidden")->SetActive(false);
  f.Element("switchedOff", panel, {0, 0}, {10, 10})->AddComponent<Image>("switchedOff")->SetEnabled(false);
  GameObject* back = f.MakeCanvas("Back", -1);  // made later, drawn first
  f.Element("back", back, {0.5f, 0.5f}, {100, 100})->AddComponent<Image>();

  const std::vector<UiDrawItem> items = f.ui.CollectDrawList(f.scene);
  // The inactive object and the disabled image leave no item, which takes six drawable components
  // down to four.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].sprite, "") << "the back canvas first: a plain rectangle";
  EXPECT_EQ(items[0].canvasSortOrder, -1);
  EXPECT_EQ(items[1].sprite, "panel");
  EXPECT_NEAR(items[1].color.w, 0.8f * 0.5f, 1e-6);
  EXPECT_EQ(Vec3(items[1].color), Vec3(1, 0, 0));
  // 800 x 400 reference pixels are 400 x 200 on screen, centred at (270, 480).
  EXPECT_EQ(items[1].rect.min, Vec2(70, 380));
  EXPECT_EQ(items[2].sprite, "bar");
  // Both groups apply, 0.5 x 0.5, but the 0.8 of panel's own image is not passed down; that would
  // give 0.2.
  EXPECT_NEAR(items[2].color.w, 0.25f, 1e-6) << "nested group alphas multiply";
  EXPECT_EQ(items[2].fillAmount, 1.0f) << "clamped";
  ASSERT_EQ(items[3].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[3].text, "Level 3");
  EXPECT_EQ(items[3].fontPixels, 20.0f) << "reference size times the canvas scale";
  EXPECT_EQ(items[3].alignment, TextAlignment::Left);
  EXPECT_EQ(items[3].rect.min, items[2].rect.min);
}

TEST(DrawList, FillAmountIsKeptInRangeAndCropsFromTheLeft) {
  UiFixture f;
  Image* image = f.Element("bar", nullptr, {0.5f, 0.5f}, {400, 40})->AddComponent<Image>("bar");
  // NaN needs care of its own: it fails both comparisons of an ordinary clamp and would pass
  // straight through. At 0.25 the 200-pixel bar keeps its left edge and shows 50 pixels.
  const struct {
    float fill, expected;
  } cases[] = {{0.25f, 0.25f}, {-0.3f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    image->fillAmount = c.fill;
    const UiDrawItem item = f.ui.CollectDrawList(f.scene).at(0);
    EXPECT_EQ(item.fillAmount, c.expected) << c.fill;
    EXPECT_EQ(item.FilledRect().min, item.rect.min);
    EXPECT_FLOAT_EQ(item.FilledRect().Width(), item.rect.Width() * c.expected);
  }
}

TEST(Image, NativeSizeComesFromTheSpriteCatalog) {
  UiFixture f;
  SpriteCatalog::Get().Register("coin", {64, 48});
  Image* image = f.Element("coin", nullptr, {0.5f, 0.5f}, {10, 10})->AddComponent<Image>("coin");
  EXPECT_TRUE(image->SetNativeSize());
  EXPECT_EQ(image->GetComponent<RectTransform>()->sizeDelta, Vec2(64, 48));

  // Capture starts after the successful call, so the one warning counted belongs to the missing
  // sprite. A failed lookup leaves the size as it was.
  testsupport::LogCapture log;
  image->sprite = "missing";
  EXPECT_FALSE(image->SetNativeSize());
  EXPECT_EQ(image->GetComponent<RectTransform>()->sizeDelta, Vec2(64, 48));
  EXPECT_EQ(log.Count(spdlog::level::warn, "missing"), 1);
}
