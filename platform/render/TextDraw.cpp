/*
 * Draws a line of text as one textured quad per glyph. Init must succeed first: it builds the
 * program, the atlas texture and the buffer. DrawLine lays the text out through the atlas, turns
 * the quads into vertices in scratch vectors kept between calls, then sets the uniforms and draws.
 */
#include "platform/render/TextDraw.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/Shaders.h"

namespace engine {

TextDraw::~TextDraw() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool TextDraw::Init(GlProfile profile, std::shared_ptr<const FontAtlas> atlas, std::string* error) {
  atlas_ = std::move(atlas);
  if (!atlas_) {
    if (error) *error = "no font atlas";
    return false;
  }
  if (!program_.Build(profile, shaders::kFlatVertex, shaders::kTextFragment, error)) return false;
  texture_ = atlas_->CreateTexture();
  buffer_.Create({3, 2});
  return texture_ != 0;
}

Vec4 TextDraw::OutlineColorFor(Vec4 c) {
  // Weighted by how bright each channel looks: pure green (0.72) gets the dark outline, pure blue
  // (0.07) the light one. The text's alpha scales the outline's, so both fade together.
  const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return luminance > 0.45f ? Vec4(0.05f, 0.06f, 0.10f, 0.75f * c.a) : Vec4(1.0f, 1.0f, 1.0f, 0.8f * c.a);
}

void TextDraw::DrawLine(const Mat4& matrix, std::string_view text, float lineHeight, Vec2 anchor,
                        TextAlignment alignment, Vec4 color, Vec4 outlineColor, float outlineWidth) {
  // A zero line height would also divide by zero in the outline scale below.
  if (text.empty() || lineHeight <= 0.0f || color.a <= 0.0f) return;
  quads_.clear();
  const float width = atlas_->Layout(text, lineHeight, &quads_);
  if (quads_.empty()) return;
  float x = anchor.x;
  if (alignment == TextAlignment::Center) x -= width * 0.5f;
  if (alignment == TextAlignment::Right) x -= width;
  // With an ascent of 8 and a descent of -2 the baseline sits 3 below anchor.y, and the line
  // reaches 5 either way.
  const float baseline = anchor.y - (atlas_->Ascent(lineHeight) + atlas_->Descent(lineHeight)) * 0.5f;
  vertices_.clear();
  indices_.clear();
  for (const GlyphQuad& q : quads_) {
    // Five floats make a vertex, so the second glyph starts at 20 / 5 = 4 and its triangles are 4,
    // 5, 6 and 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(vertices_.size() / 5);
    vertices_.insert(vertices_.end(), {x + q.x0, baseline + q.y0, 0.0f, q.u0, q.v1,  //
                                       x + q.x1, baseline + q.y0, 0.0f, q.u1, q.v1,  //
                                       x + q.x1, baseline + q.y1, 0.0f, q.u1, q.v0,  //
                                       x + q.x0, baseline + q.y1, 0.0f, q.u0, q.v0});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // The outline in distance-field units: how many atlas pixels it spans at this size.
  const float atlasPixelsPerUnit = FontAtlas::kBakePixels / lineHeight;
  // The cap keeps the shader's outer threshold, 0.5 minus this, at 0.05 or more; at 0 the outline
  // would fill the whole quad.
  const float outline = std::min(outlineWidth * atlasPixelsPerUnit * FontAtlas::FieldUnitsPerAtlasPixel(), 0.45f);

  program_.Use();
  program_.Set("uMatrix", matrix);
  program_.Set("uColor", color);
  // Without an outline both colours are the same, so no other colour shows in the soft edge.
  program_.Set("uOutlineColor", outlineWidth > 0.0f ? outlineColor : color);
  program_.Set("uOutline", outlineWidth > 0.0f ? outline : 0.0f);
  program_.Set("uAtlas", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  buffer_.Fill(vertices_.data(), vertices_.size() / 5, indices_.data(), indices_.size());
  buffer_.Draw(indices_.size());
}

}  // namespace engine
