#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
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

// The game's font: DejaVu Sans Bold baked into a distance-field atlas with stb_truetype, so one
// texture draws crisp text at any size, with an outline, on the canvas (sized against the
// 1080 x 1920 reference) and on labels in the world. Baking takes tens of milliseconds, so the
// build bakes it once (font-atlas-baker) into a file beside the program, which the game reads at
// start; the font itself is read only when that file is missing or damaged.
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

  // The name of the baked atlas beside the program.
  static constexpr const char* kBakedFileName = "font-atlas.bin";

  // The default font's atlas, made once per process and shared by every renderer and test: read
  // from the baked file beside the program, else (one warning saying why) baked from the font.
  // nullptr with the reason in *error when neither works.
  static std::shared_ptr<const FontAtlas> Shared(std::string* error);
  // Where the game looks for the baked atlas: beside the running program.
  static std::filesystem::path BakedFilePath();
  // The baked atlas at `bakedFile`, else the atlas baked from `fontPath` after one warning that
  // says what was wrong with the file. nullptr with the reason in *error when neither works.
  static std::shared_ptr<const FontAtlas> LoadOrBake(const std::filesystem::path& bakedFile, const std::string& fontPath,
                                                     std::string* error);

  // Reads the font and bakes the atlas (needs no GL). False with the reason in *error.
  bool Bake(const std::string& fontPath, std::string* error);
  // The atlas as the baked file holds it (pixels, glyph metrics, kerning) and back: Read checks
  // what it is given and is false, the atlas unchanged, with the reason in *error when the bytes
  // are not a whole, undamaged atlas of this version.
  std::vector<uint8_t> BakedBytes() const;
  bool ReadBakedBytes(std::span<const uint8_t> bytes, std::string* error);
  bool ReadBakedFile(const std::filesystem::path& file, std::string* error);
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
  // The font's kerning between two of the atlas's glyphs (by their place in glyphs_), in font
  // units; pairs without kerning are left out.
  struct KernPair {
    uint32_t pair;  // first << 16 | second
    int32_t advance;
  };
  const Glyph* Find(uint32_t codepoint) const;
  int32_t Kerning(const Glyph* first, const Glyph* second) const;

  std::vector<Glyph> glyphs_;  // sorted by codepoint
  std::vector<KernPair> kerning_;  // sorted by pair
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
