/*
 * Turns canvas items into GL draws in pixel space with y up. Draw sets the projection and blend
 * state once, then passes each item to DrawImage, which looks up a sprite style and shades one
 * quad, or to DrawText, which hands a line to the text drawer. Init has to succeed first, as it
 * builds the shader and quad buffer that images use.
 */
#include "platform/render/CanvasDraw.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/fx/SpriteStyles.h"
#include "platform/render/Shaders.h"

namespace engine {
namespace {

// An image without a sprite: a plain rectangle of its colour.
const SpriteStyle& PlainRectangle() {
  static const SpriteStyle plain = [] {
    SpriteStyle s;
    s.cornerRadius = 0.0f;
    return s;
  }();
  return plain;
}

// An empty name skips the registry, and without an engine or its style service the fallback stands
// in.
const SpriteStyle& StyleFor(const std::string& sprite) {
  if (sprite.empty()) return PlainRectangle();
  SpriteStyles* styles = Engine::Exists() ? Engine::Get().FindService<SpriteStyles>() : nullptr;
  return styles ? styles->Find(sprite) : SpriteStyles::Fallback();
}

}  // namespace

// The text drawer is not owned and may be null: images then draw without glyphs and text items are
// skipped.
bool CanvasDraw::Init(GlProfile profile, TextDraw* text, std::string* error) {
  text_ = text;
  if (!sprite_.Build(profile, shaders::kFlatVertex, shaders::kSpriteFragment, error)) return false;
  quad_.Create({3, 2});
  return true;
}

void CanvasDraw::DrawImage(const UiDrawItem& item, const Mat4& screen, Vec2 size) {
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  const Vec2 extent = item.rect.Size();
  // Empty rectangles must leave here because the texture coordinates below divide by extent.
  if (fill <= 0.0f || extent.x <= 0.0f || extent.y <= 0.0f || item.color.a <= 0.0f) return;
  const SpriteStyle& style = StyleFor(item.sprite);
  const Vec4 color = style.color * item.color;
  const float side = std::min(extent.x, extent.y);

  // The quad reaches past the rectangle where a drop shadow falls.
  const float margin = style.shadow > 0.0f ? side * 0.3f + 2.0f : 1.0f;
  const Vec2 lo = item.rect.min - Vec2(margin), hi = item.rect.max + Vec2(margin);
  // Coordinates run 0 to 1 over the rectangle and go beyond that in the margin. A shadowed 600 by
  // 180 image gets a margin of 180 * 0.3 + 2 = 56, so u starts near -0.09.
  const Vec2 uvLo = (lo - item.rect.min) / extent, uvHi = (hi - item.rect.min) / extent;
  const float v[] = {lo.x, lo.y, 0, uvLo.x, uvLo.y, hi.x, lo.y, 0, uvHi.x, uvLo.y,
                     hi.x, hi.y, 0, uvHi.x, uvHi.y, lo.x, hi.y, 0, uvLo.x, uvHi.y};
  const uint32_t idx[] = {0, 1, 2, 0, 2, 3};

  const bool cropped = fill < 1.0f;
  if (cropped) {
    // The glyph and the shadow are cropped with the shape.
    glEnable(GL_SCISSOR_TEST);
    const float right = item.rect.min.x + extent.x * fill;
    const int x0 = static_cast<int>(std::floor(lo.x));
    // Scissor boxes are in framebuffer pixels, so canvas units must match them. An 800 wide image
    // at x = 100 with fill 0.5 is cut at 500; the width is clamped because GL rejects negative
    // ones.
    glScissor(x0, 0, std::max(0, static_cast<int>(std::round(right)) - x0), static_cast<int>(size.y));
  }
  sprite_.Use();
  sprite_.Set("uMatrix", screen);
  sprite_.Set("uSize", extent);
  sprite_.Set("uShape", static_cast<int>(style.shape));
  sprite_.Set("uRadius", style.cornerRadius * side);
  sprite_.Set("uFill", color);
  sprite_.Set("uOutline", style.outlineColor);
  sprite_.Set("uOutlineWidth", style.outlineWidth * side);
  sprite_.Set("uShine", style.shine);
  sprite_.Set("uShadow", style.shadow);
  sprite_.Set("uFillAmount", fill);
  quad_.Fill(v, 4, idx, 6);
  quad_.Draw(6);
  if (!style.glyph.empty() && text_) {
    // The glyph fades with the image's alpha but ignores its tint.
    const Vec4 glyphColor = style.glyphColor * Vec4(1.0f, 1.0f, 1.0f, item.color.a * style.color.a);
    const float lineHeight = extent.y * style.glyphScale;
    text_->DrawLine(screen, style.glyph, lineHeight, item.rect.Center(), TextAlignment::Center, glyphColor,
                    TextDraw::OutlineColorFor(glyphColor) * Vec4(1, 1, 1, 0.5f), 0.0f);
  }
  if (cropped) glDisable(GL_SCISSOR_TEST);
}

void CanvasDraw::DrawText(const UiDrawItem& item, const Mat4& screen) {
  if (!text_ || item.text.empty() || item.fontPixels <= 0.0f) return;
  Vec2 anchor(item.rect.Center().x, item.rect.Center().y);
  if (item.alignment == TextAlignment::Left) anchor.x = item.rect.min.x;
  if (item.alignment == TextAlignment::Right) anchor.x = item.rect.max.x;
  // A thin outline keeps text readable over the moving world behind it.
  const float outline = std::clamp(item.fontPixels * 0.07f, 1.0f, 4.0f);
  text_->DrawLine(screen, item.text, item.fontPixels, anchor, item.alignment, item.color,
                  TextDraw::OutlineColorFor(item.color), outline);
}

void CanvasDraw::Draw(const std::vector<UiDrawItem>& items, Vec2 size) {
  drawn_ = 0;
  if (items.empty()) return;
  const Mat4 screen = glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const UiDrawItem& item : items) {
    if (item.kind == UiDrawItem::Kind::Image)
      DrawImage(item, screen, size);
    else
      DrawText(item, screen);
    ++drawn_;
  }
  // Depth clears obey this mask, so leaving it off would stop the next one from working.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
