#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One glyph's quad for a line of text: corners relative to the pen's start on the baseline,
// in pixels with y up, and its place in the atlas (v grows downwards in the atlas image).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

// The game's font: DejaVu Sans Bold baked once at start into a distance-field atlas with
// stb_truetype, so one texture draws crisp text at any size, with an outline, on the canvas
// (sized against the 1080 x 1920 reference) and on labels in the world.
class FontAtlas {
 public:
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // The line height the atlas is baked at; a line of `pixels` scales it by pixels / kBakePixels.
  static constexpr float kBakePixels = 48.0f;
  // How many atlas pixels the distance field reaches beyond a glyph's edge.
  static constexpr int kPadding = 6;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // The default font, baked once per process (baking takes a moment; every renderer and test
  // shares it). nullptr with the reason in *error when the font cannot be read.
  static std::shared_ptr<const FontAtlas> Shared(std::string* error);

  // Reads the font and bakes the atlas (needs no GL). False with the reason in *error.
  bool Bake(const std::string& fontPath, std::string* error);
  // Uploads the atlas as a new texture of the current GL context, owned by the caller.
  unsigned int CreateTexture() const;
  int AtlasWidth() const { return width_; }
  int AtlasHeight() const { return height_; }
  const std::vector<uint8_t>& AtlasPixels() const { return pixels_; }

  // The quads of one line of UTF-8 text `pixels` high, the pen starting at x = 0 on the
  // baseline; returns the line's advance width. Characters the font lacks draw as '?'.
  float Layout(std::string_view utf8, float pixels, std::vector<GlyphQuad>* out) const;
  float Measure(std::string_view utf8, float pixels) const { return Layout(utf8, pixels, nullptr); }
  // Above and below the baseline for a line `pixels` high (descent is negative).
  float Ascent(float pixels) const { return ascent_ * pixels / kBakePixels; }
  float Descent(float pixels) const { return descent_ * pixels / kBakePixels; }
  // One atlas pixel in distance-field units (0..1), for outline widths.
  static float FieldUnitsPerAtlasPixel();
  bool HasGlyph(uint32_t codepoint) const;

 private:
  struct Glyph {
    uint32_t codepoint;
    int index;  // the font's glyph index
    float advance;
    float x0, y0, x1, y1;  // bake pixels, y up, relative to pen on the baseline
    float u0, v0, u1, v1;
  };
  const Glyph* Find(uint32_t codepoint) const;

  struct FontData;
  std::unique_ptr<FontData> font_;
  std::vector<Glyph> glyphs_;  // sorted by codepoint
  std::vector<uint8_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  float ascent_ = 0.0f;
  float descent_ = 0.0f;
  float scale_ = 1.0f;
};

// Decodes the next code point of UTF-8 text at *pos and advances it; a broken sequence gives
// U+FFFD and skips one byte.
uint32_t NextCodepoint(std::string_view text, size_t* pos);

}  // namespace engine
