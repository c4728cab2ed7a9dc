/*
 * Turns a line of text into textured quads and draws them in one call. PlaceLine has the atlas lay
 * out the glyphs and shifts them to the anchor; DrawLine expands them into vertices and indices,
 * sets the shader's colours and outline, and sends them through the stream buffer. Init must
 * succeed first, since layout goes through the atlas pointer. The scratch vectors are members, so
 * their storage is reused from line to line.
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
  // Three floats of position and two of texture coordinates, the five per vertex that DrawLine
  // writes.
  buffer_.Create({3, 2});
  return texture_ != 0;
}

Vec4 TextDraw::OutlineColorFor(Vec4 c) {
  // Green weighs most: pure green gives 0.7152 and a dark outline, pure red 0.2126 and a white
  // one. The outline's alpha scales with the text's, so both fade together.
  const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  return luminance > 0.45f ? Vec4(0.05f, 0.06f, 0.10f, 0.75f * c.a) : Vec4(1.0f, 1.0f, 1.0f, 0.8f * c.a);
}

void TextDraw::PlaceLine(std::string_view text, float lineHeight, Vec2 anchor, TextAlignment alignment,
                         std::vector<GlyphQuad>* placed) {
  placed->clear();
  if (text.empty() || lineHeight <= 0.0f) return;
  const float width = atlas_->Layout(text, lineHeight, placed);
  float x = anchor.x;
  if (alignment == TextAlignment::Center) x -= width * 0.5f;
  if (alignment == TextAlignment::Right) x -= width;
  // Puts the middle between ascent and descent on anchor.y: with ascent 0.8 and descent -0.2 the
  // baseline lies 0.3 below it, and the line reaches 0.5 either way.
  const float baseline = anchor.y - (atlas_->Ascent(lineHeight) + atlas_->Descent(lineHeight)) * 0.5f;
  for (GlyphQuad& q : *placed) {
    q.x0 += x;
    q.x1 += x;
    q.y0 += baseline;
    q.y1 += baseline;
  }
}

// Converts by ratio: an outline of 2 on a line height of 20 spans a tenth of kBakePixels, which is
// then scaled to field units and capped at 0.45.
float TextDraw::OutlineFieldUnits(float lineHeight, float outlineWidth) {
  if (outlineWidth <= 0.0f || lineHeight <= 0.0f) return 0.0f;
  // How many atlas pixels the outline spans at this size.
  const float atlasPixelsPerUnit = FontAtlas::kBakePixels / lineHeight;
  return std::min(outlineWidth * atlasPixelsPerUnit * FontAtlas::FieldUnitsPerAtlasPixel(), 0.45f);
}

void TextDraw::BindAtlas() const {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
}

void TextDraw::DrawLine(const Mat4& matrix, std::string_view text, float lineHeight, Vec2 anchor,
                        TextAlignment alignment, Vec4 color, Vec4 outlineColor, float outlineWidth) {
  if (text.empty() || lineHeight <= 0.0f || color.a <= 0.0f) return;
  PlaceLine(text, lineHeight, anchor, alignment, &quads_);
  if (quads_.empty()) return;
  vertices_.clear();
  indices_.clear();
  for (const GlyphQuad& q : quads_) {
    // Five floats make a vertex and four vertices a glyph, so the second glyph has base 4 and
    // indices 4, 5, 6, 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(vertices_.size() / 5);
    // The v coordinates run against y: the y0 edge takes v1 and the y1 edge v0.
    vertices_.insert(vertices_.end(), {q.x0, q.y0, 0.0f, q.u0, q.v1,  //
                                       q.x1, q.y0, 0.0f, q.u1, q.v1,  //
                                       q.x1, q.y1, 0.0f, q.u1, q.v0,  //
                                       q.x0, q.y1, 0.0f, q.u0, q.v0});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  const float outline = OutlineFieldUnits(lineHeight, outlineWidth);

  program_.Use();
  program_.Set("uMatrix", matrix);
  program_.Set("uColor", color);
  program_.Set("uOutlineColor", outlineWidth > 0.0f ? outlineColor : color);
  program_.Set("uOutline", outlineWidth > 0.0f ? outline : 0.0f);
  program_.Set("uAtlas", 0);
  BindAtlas();
  buffer_.Fill(vertices_.data(), vertices_.size() / 5, indices_.data(), indices_.size());
  buffer_.Draw(indices_.size());
}

}  // namespace engine
