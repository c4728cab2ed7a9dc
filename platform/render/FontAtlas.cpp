/*
 * Bakes a font into one atlas of signed distance fields and lays out single lines of UTF-8 text
 * from it. Bake comes first: it renders and packs the glyphs, then stores their metrics, texture
 * coordinates and kerning. Layout decodes text with NextCodepoint and looks glyphs up through Find
 * and Kerning, using those tables alone, so the font's bytes are released when Bake returns. Both
 * tables have to stay sorted, because the lookups are binary searches.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {

constexpr int kOnEdge = 128;
// The field is 128 on the outline and loses this much per pixel outwards, so it reaches 0 exactly
// kPadding pixels away.
constexpr float kDistanceScale = static_cast<float>(kOnEdge) / FontAtlas::kPadding;
constexpr int kAtlasWidth = 1024;

// What the game writes: ASCII, Latin-1, and a few symbols for icons and punctuation.
std::vector<uint32_t> CharacterSet() {
  std::vector<uint32_t> set;
  for (uint32_t c = 32; c < 127; ++c) set.push_back(c);
  for (uint32_t c = 160; c < 256; ++c) set.push_back(c);
  for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u,
                     0x2192u, 0x25B6u, 0x25C0u, 0x2605u, 0x2665u, 0x2713u, 0x2714u, 0x2715u, 0x2716u, 0xFFFDu})
    set.push_back(c);
  return set;
}

}  // namespace

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() = default;

// Needs *pos inside the text. It moves on by at least one byte, so loops over it end; a malformed
// or cut-off sequence gives U+FFFD and skips one byte, letting decoding pick up again at the next
// lead byte.
uint32_t NextCodepoint(std::string_view text, size_t* pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const size_t i = *pos;
  const unsigned char c = byte(i);
  int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    *pos = i + 1;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, leaving 2; the next bytes
  // make it 0x82, then 0x20AC, the euro sign.
  uint32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + k);
    if ((next & 0xC0) != 0x80) {
      *pos = i + 1;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  *pos = i + length;
  return cp;
}

// Divided by 255 because a byte texture is sampled as 0 to 1.
float FontAtlas::FieldUnitsPerAtlasPixel() { return kDistanceScale / 255.0f; }

bool FontAtlas::Bake(const std::string& fontPath, std::string* error) {
  struct FontData {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
  };
  auto font = std::make_unique<FontData>();
  std::ifstream in(fontPath, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the font " + fontPath;
    return false;
  }
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The font info keeps pointing into these bytes, so they must stay put and unchanged until the
  // kerning pass is done.
  if (font->bytes.empty() || !stbtt_InitFont(&font->info, font->bytes.data(), stbtt_GetFontOffsetForIndex(font->bytes.data(), 0))) {
    if (error) *error = "not a font: " + fontPath;
    return false;
  }
  scale_ = stbtt_ScaleForPixelHeight(&font->info, kBakePixels);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&font->info, &ascent, &descent, &gap);
  ascent_ = static_cast<float>(ascent) * scale_;
  descent_ = static_cast<float>(descent) * scale_;

  // Render every glyph's distance field, then shelf-pack them into rows of the atlas.
  struct Bitmap {
    Glyph glyph;
    int w, h;
    unsigned char* data;
  };
  std::vector<Bitmap> bitmaps;
  for (uint32_t cp : CharacterSet()) {
    const int index = stbtt_FindGlyphIndex(&font->info, static_cast<int>(cp));
    // Index 0 is the font's missing-glyph box. Leaving it out lets Layout fall back to a question
    // mark; a space is kept regardless.
    if (index == 0 && cp != ' ') continue;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* data = stbtt_GetGlyphSDF(&font->info, scale_, index, kPadding, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
    Glyph g{cp, index, static_cast<float>(advance) * scale_, 0, 0, 0, 0, 0, 0, 0, 0};
    // No bitmap comes back for a glyph without an outline, such as a space. It keeps its advance
    // and an empty box.
    if (data) {
      g.x0 = static_cast<float>(xoff);
      g.x1 = static_cast<float>(xoff + w);
      g.y1 = static_cast<float>(-yoff);
      // The library measures y downwards from the baseline and the atlas upwards: an offset of -30
      // with height 40 gives 30 down to -10.
      g.y0 = static_cast<float>(-(yoff + h));
    }
    bitmaps.push_back({g, data ? w : 0, data ? h : 0, data});
  }
  // Packing leaves an empty pixel around each bitmap, so filtered sampling doesn't pick up a
  // neighbour.
  int x = 1, y = 1, rowHeight = 0;
  std::vector<std::pair<int, int>> places;
  for (const Bitmap& b : bitmaps) {
    if (x + b.w + 1 > kAtlasWidth) {
      x = 1;
      y += rowHeight + 1;
      rowHeight = 0;
    }
    places.emplace_back(x, y);
    x += b.w + 1;
    rowHeight = std::max(rowHeight, b.h);
  }
  // Doubles until the rows fit: 300 needed rows give 512.
  int height = 64;
  while (height < y + rowHeight + 1) height *= 2;
  width_ = kAtlasWidth;
  height_ = height;
  pixels_.assign(static_cast<size_t>(width_) * height_, 0);
  glyphs_.clear();
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    Bitmap& b = bitmaps[i];
    const auto [px, py] = places[i];
    for (int row = 0; row < b.h; ++row)
      std::copy_n(b.data + static_cast<size_t>(row) * b.w, b.w, pixels_.begin() + static_cast<size_t>(py + row) * width_ + px);
    if (b.data) stbtt_FreeSDF(b.data, nullptr);
    Glyph g = b.glyph;
    g.u0 = static_cast<float>(px) / width_;
    g.u1 = static_cast<float>(px + b.w) / width_;
    g.v0 = static_cast<float>(py) / height_;
    g.v1 = static_cast<float>(py + b.h) / height_;
    glyphs_.push_back(g);
  }
  // Has to come before the kerning pass, whose keys are positions in this sorted list.
  std::sort(glyphs_.begin(), glyphs_.end(), [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
  // Every pair of the atlas's glyphs asked once, so that laying text out needs no font: the
  // atlas is all the game keeps.
  kerning_.clear();
  // First and second both count up, so the keys come out ascending and kerning_ needs no sort.
  for (size_t first = 0; first < glyphs_.size(); ++first)
    for (size_t second = 0; second < glyphs_.size(); ++second) {
      const int advance = stbtt_GetGlyphKernAdvance(&font->info, glyphs_[first].index, glyphs_[second].index);
      // First goes in the high 16 bits: positions 3 and 5 give 196613. Pairs without kerning
      // aren't stored.
      if (advance != 0) kerning_.push_back({static_cast<uint32_t>(first << 16 | second), advance});
    }
  return true;
}

// Both pointers must come from Find, since their distance from the start of glyphs_ forms the key.
// The result is in unscaled font units.
int32_t FontAtlas::Kerning(const Glyph* first, const Glyph* second) const {
  const uint32_t pair = static_cast<uint32_t>((first - glyphs_.data()) << 16 | (second - glyphs_.data()));
  auto it = std::lower_bound(kerning_.begin(), kerning_.end(), pair, [](const KernPair& k, uint32_t p) { return k.pair < p; });
  return it != kerning_.end() && it->pair == pair ? it->advance : 0;
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
  auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), codepoint,
                             [](const Glyph& g, uint32_t cp) { return g.codepoint < cp; });
  return it != glyphs_.end() && it->codepoint == codepoint ? &*it : nullptr;
}

bool FontAtlas::HasGlyph(uint32_t codepoint) const { return Find(codepoint) != nullptr; }

// Returns the line's advance width. Quads are appended to out, relative to a baseline starting at
// 0; a null out only measures.
float FontAtlas::Layout(std::string_view utf8, float pixels, std::vector<GlyphQuad>* out) const {
  if (glyphs_.empty()) return 0.0f;
  const float s = pixels / kBakePixels;
  float pen = 0.0f;
  const Glyph* previous = nullptr;
  for (size_t pos = 0; pos < utf8.size();) {
    const uint32_t cp = NextCodepoint(utf8, &pos);
    // Previous is left alone, so the letters on either side of a break kern as neighbours.
    if (cp == '\n' || cp == '\r') continue;  // one line: line breaks are not drawn
    const Glyph* g = Find(cp);
    if (!g) g = Find('?');
    if (!g) continue;
    // Font units need two scalings: scale_ to baked pixels, then s to the requested size.
    if (previous)
      pen += static_cast<float>(Kerning(previous, g)) * scale_ * s;
    // Blank glyphs add no quad but still move the pen.
    if (out && g->x1 > g->x0)
      out->push_back({pen + g->x0 * s, g->y0 * s, pen + g->x1 * s, g->y1 * s, g->u0, g->v0, g->u1, g->v1});
    pen += g->advance * s;
    previous = g;
  }
  return pen;
}

}  // namespace engine
