/*
 * Turns a list of canvas items into one stream of quads and draws it in list order, one draw call
 * per run of quads sharing a program. Draw empties the vertex, index and run lists, sends each
 * item through AddImage or AddText, which both end in AddQuad, then uploads once and walks the
 * runs. Each quad's look travels in its vertices, so the uniforms are the same for a whole run.
 * Init has to succeed first, as it builds the programs and sets the vertex layout.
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

const SpriteStyle& StyleFor(const std::string& sprite) {
  if (sprite.empty()) return PlainRectangle();
  SpriteStyles* styles = Engine::Exists() ? Engine::Get().FindService<SpriteStyles>() : nullptr;
  return styles ? styles->Find(sprite) : SpriteStyles::Fallback();
}

}  // namespace

bool CanvasDraw::Init(GlProfile profile, TextDraw* text, std::string* error) {
  text_ = text;
  for (int i = 0; i < kPrograms; ++i) {
    // The shape number doubles as the program index: 0 to 5 are sprite shapes and 6 is glyphs.
    // AddQuad relies on this when it picks a program from style.x.
    const std::string define = i == kGlyphProgram ? "#define GLYPH 1\n" : "#define SHAPE " + std::to_string(i) + "\n";
    if (!programs_[i].Build(profile, shaders::kCanvasVertex, (define + shaders::kCanvasFragment).c_str(), error)) return false;
  }
  // These sizes add up to kFloatsPerVertex (22) and follow the order in which AddQuad writes:
  // position, coordinate, size, fill, outline, style, more. Change them together.
  stream_.Create({2, 2, 2, 4, 4, 4, 4});
  return true;
}

void CanvasDraw::AddQuad(Vec2 lo, Vec2 hi, Vec2 coordLo, Vec2 coordHi, const Look& look) {
  // Counted before the corners go in: after one quad, 88 floats make 4 vertices, so the next
  // quad's indices are 4, 5, 6, 4, 6, 7.
  const uint32_t base = static_cast<uint32_t>(vertices_.size() / kFloatsPerVertex);
  const Vec2 corners[4][2] = {{lo, coordLo}, {Vec2(hi.x, lo.y), Vec2(coordHi.x, coordLo.y)}, {hi, coordHi}, {Vec2(lo.x, hi.y), Vec2(coordLo.x, coordHi.y)}};
  for (const auto& [at, coord] : corners) {
    vertices_.insert(vertices_.end(), {at.x, at.y, coord.x, coord.y, look.size.x, look.size.y});
    vertices_.insert(vertices_.end(), {look.fill.r, look.fill.g, look.fill.b, look.fill.a});
    vertices_.insert(vertices_.end(), {look.outline.r, look.outline.g, look.outline.b, look.outline.a});
    vertices_.insert(vertices_.end(), {look.style.x, look.style.y, look.style.z, look.style.w});
    vertices_.insert(vertices_.end(), {look.more.x, look.more.y, look.more.z, look.more.w});
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  // Adding 0.5 rounds the float back to its whole number, and the clamp keeps it inside programs_.
  const int program = std::clamp(static_cast<int>(look.style.x + 0.5f), 0, kGlyphProgram);
  if (runs_.empty() || runs_.back().first != program) runs_.emplace_back(program, 0);
  runs_.back().second = indices_.size();
}

void CanvasDraw::AddLine(std::string_view text, float lineHeight, Vec2 anchor, TextAlignment alignment, Vec4 color,
                         Vec4 outlineColor, float outlineWidth, float cropRight) {
  if (!text_ || text.empty() || lineHeight <= 0.0f || color.a <= 0.0f) return;
  text_->PlaceLine(text, lineHeight, anchor, alignment, &glyphs_);
  Look look;
  look.fill = color;
  look.outline = outlineWidth > 0.0f ? outlineColor : color;
  look.style = Vec4(kGlyphShape, 0.0f, 0.0f, 0.0f);
  look.more = Vec4(0.0f, 1.0f, TextDraw::OutlineFieldUnits(lineHeight, outlineWidth), cropRight);
  // v is swapped because the atlas stores a glyph's top row first, while y runs upwards on the
  // canvas.
  for (const GlyphQuad& q : glyphs_) AddQuad(Vec2(q.x0, q.y0), Vec2(q.x1, q.y1), Vec2(q.u0, q.v1), Vec2(q.u1, q.v0), look);
}

void CanvasDraw::AddImage(const UiDrawItem& item) {
  const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
  const Vec2 extent = item.rect.Size();
  // Besides skipping what can't be seen, this keeps the divisions by extent below away from zero.
  if (fill <= 0.0f || extent.x <= 0.0f || extent.y <= 0.0f || item.color.a <= 0.0f) return;
  const SpriteStyle& style = StyleFor(item.sprite);
  const float side = std::min(extent.x, extent.y);

  // The quad reaches past the rectangle where a drop shadow falls.
  const float margin = style.shadow > 0.0f ? side * 0.3f + 2.0f : 1.0f;
  // With a shadow, a shorter side of 40 gives a margin of 14 pixels; without one it is a single
  // pixel.
  const Vec2 lo = item.rect.min - Vec2(margin), hi = item.rect.max + Vec2(margin);
  // A part-filled image is cut at its fill amount, and its glyph with it at the same column.
  const float cropRight = fill < 1.0f ? std::round(item.rect.min.x + extent.x * fill) : kNoCrop;
  Look look;
  look.size = extent;
  look.fill = style.color * item.color;
  look.outline = style.outlineColor;
  // Corner radius and outline width are fractions of the shorter side, turned into pixels here so
  // that they scale with the image.
  look.style = Vec4(static_cast<float>(style.shape), style.cornerRadius * side, style.outlineWidth * side, style.shine);
  // The crop is a canvas x, not a fraction: an image starting at 100, 200 wide and filled to 0.25,
  // is cut at 150.
  look.more = Vec4(style.shadow, fill, 0.0f, cropRight);
  // Coordinates run from 0 to 1 over the rectangle itself and go outside that range in the margin.
  AddQuad(lo, hi, (lo - item.rect.min) / extent, (hi - item.rect.min) / extent, look);
  if (!style.glyph.empty()) {
    // The glyph fades with its image but keeps its own colour, untouched by the item's tint.
    const Vec4 glyphColor = style.glyphColor * Vec4(1.0f, 1.0f, 1.0f, item.color.a * style.color.a);
    AddLine(style.glyph, extent.y * style.glyphScale, item.rect.Center(), TextAlignment::Center, glyphColor,
            TextDraw::OutlineColorFor(glyphColor) * Vec4(1, 1, 1, 0.5f), 0.0f, cropRight);
  }
}

void CanvasDraw::AddText(const UiDrawItem& item) {
  if (item.text.empty() || item.fontPixels <= 0.0f) return;
  Vec2 anchor(item.rect.Center().x, item.rect.Center().y);
  if (item.alignment == TextAlignment::Left) anchor.x = item.rect.min.x;
  if (item.alignment == TextAlignment::Right) anchor.x = item.rect.max.x;
  // A thin outline keeps text readable over the moving world behind it.
  const float outline = std::clamp(item.fontPixels * 0.07f, 1.0f, 4.0f);
  AddLine(item.text, item.fontPixels, anchor, item.alignment, item.color, TextDraw::OutlineColorFor(item.color), outline,
          kNoCrop);
}

void CanvasDraw::Draw(const std::vector<UiDrawItem>& items, Vec2 size) {
  drawn_ = 0;
  if (items.empty()) return;
  // Every item in list order into one stream, drawn in runs of one program each: blending keeps
  // the order, and no item sets uniforms or uploads on its own.
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  for (const UiDrawItem& item : items) {
    if (item.kind == UiDrawItem::Kind::Image)
      AddImage(item);
    else
      AddText(item);
    ++drawn_;
  }
  if (indices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0 stores 0.5, where the
  // colour factors would store 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (text_) text_->BindAtlas();
  stream_.Fill(vertices_.data(), vertices_.size() / kFloatsPerVertex, indices_.data(), indices_.size());
  const Mat4 screen = glm::ortho(0.0f, size.x, 0.0f, size.y, -1.0f, 1.0f);
  size_t first = 0;
  // A run stores only its end, so each starts where the last one stopped: ends of 6 and 18 draw
  // indices 0 to 6, then 6 to 18.
  for (const auto& [program, end] : runs_) {
    ShaderProgram& p = programs_[program];
    p.Use();
    p.Set("uMatrix", screen);
    if (program == kGlyphProgram) p.Set("uAtlas", 0);
    stream_.DrawRange(first, end - first);
    first = end;
  }
  // Depth writes must come back on, because glClear obeys the mask too. Depth test, culling and
  // blending stay as set above.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine
