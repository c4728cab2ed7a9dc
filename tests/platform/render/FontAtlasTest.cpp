// The font atlas the build bakes beside the program is the one the game would bake itself, and
// a baked file that is missing or damaged costs a warning and a moment, never the text.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FontAtlas;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The atlas baked here, from the font, once for all the tests.
const FontAtlas& RunTimeBake() {
  static const FontAtlas* atlas = [] {
    auto* a = new FontAtlas;
    std::string error;
    EXPECT_TRUE(a->Bake(FontAtlas::kDefaultFontPath, &error)) << error;
    return a;
  }();
  return *atlas;
}

// Text with kerned pairs (AV, Wo, Te), Latin-1 and a symbol, laid out as quads.
std::vector<engine::GlyphQuad> Quads(const FontAtlas& atlas, float* advance) {
  std::vector<engine::GlyphQuad> quads;
  *advance = atlas.Layout("AVATAR Wo Te yé ÀÖ ★ ✓ 1,234", 37.0f, &quads);
  return quads;
}

// Where the data starts, after the name, version, bake pixels, padding, size and hash.
constexpr size_t kDataStart = 32;
constexpr size_t kGlyphCountAt = kDataStart + 20;

// The file's hash written again over changed data, as a careless tool would.
void Rehash(std::vector<uint8_t>* bytes) {
  uint64_t hash = 14695981039346656037ull;
  size_t i = kDataStart;
  for (; i + 8 <= bytes->size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes->data() + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < bytes->size(); ++i) hash = (hash ^ (*bytes)[i]) * 1099511628211ull;
  std::memcpy(bytes->data() + kDataStart - 8, &hash, 8);
}

}  // namespace

TEST(FontAtlas, TheBakedFileBesideTheProgramIsTheRunTimeBake) {
  const fs::path file = FontAtlas::BakedFilePath();
  FontAtlas baked;
  std::string error;
  ASSERT_TRUE(baked.ReadBakedFile(file, &error)) << file << ": " << error;
  const FontAtlas& fresh = RunTimeBake();
  ASSERT_EQ(baked.AtlasWidth(), fresh.AtlasWidth());
  ASSERT_EQ(baked.AtlasHeight(), fresh.AtlasHeight());
  EXPECT_TRUE(baked.AtlasPixels() == fresh.AtlasPixels());
  EXPECT_EQ(baked.Ascent(48), fresh.Ascent(48));
  EXPECT_EQ(baked.Descent(48), fresh.Descent(48));
  float bakedAdvance = 0, freshAdvance = 0;
  const std::vector<engine::GlyphQuad> a = Quads(baked, &bakedAdvance), b = Quads(fresh, &freshAdvance);
  EXPECT_EQ(bakedAdvance, freshAdvance);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::GlyphQuad)), 0);
  // Everything the atlas holds, glyph table and kerning included, byte for byte.
  EXPECT_TRUE(ReadBytes(file) == fresh.BakedBytes());
}

TEST(FontAtlas, KerningSurvivesTheBakedFile) {
  // The font is gone once the atlas is made: a kerned pair must come out of the atlas itself.
  const FontAtlas& atlas = RunTimeBake();
  EXPECT_LT(atlas.Measure("AV", 48), atlas.Measure("A", 48) + atlas.Measure("V", 48));
  EXPECT_EQ(atlas.Measure("HH", 48), 2 * atlas.Measure("H", 48));
}

TEST(FontAtlas, ADamagedBakedFileIsRefusedWithItsReason) {
  const std::vector<uint8_t> good = RunTimeBake().BakedBytes();
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>*)> damage;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty", [](auto* b) { b->clear(); }, "not a baked font atlas"},
      {"someone else's file", [](auto* b) { (*b)[0] = 'X'; }, "not a baked font atlas"},
      {"an older format", [](auto* b) { (*b)[8] = 0; }, "another version"},
      {"cut short", [](auto* b) { b->resize(b->size() / 2); }, "cut short"},
      {"a byte too many", [](auto* b) { b->push_back(0); }, "cut short or overlong"},
      {"one pixel changed", [](auto* b) { b->back() ^= 0x40; }, "does not match its hash"},
      {"a glyph count beyond the file, hash made to match",
       [](auto* b) {
         const uint32_t huge = 0xFFFF;
         std::memcpy(b->data() + kGlyphCountAt, &huge, 4);
         b->resize(kGlyphCountAt + 4 + 100);
         const uint32_t size = static_cast<uint32_t>(b->size() - kDataStart);
         std::memcpy(b->data() + kDataStart - 12, &size, 4);
         Rehash(b);
       },
       "glyph table is broken"},
      {"pixels short of the atlas, hash made to match",
       [](auto* b) {
         b->pop_back();
         const uint32_t size = static_cast<uint32_t>(b->size() - kDataStart);
         std::memcpy(b->data() + kDataStart - 12, &size, 4);
         Rehash(b);
       },
       "pixels do not fill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.damage(&bytes);
    FontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.ReadBakedBytes(bytes, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(atlas.AtlasWidth(), 0);
    EXPECT_EQ(atlas.Measure("A", 48), 0.0f);
  }
  FontAtlas atlas;
  std::string error;
  EXPECT_TRUE(atlas.ReadBakedBytes(good, &error)) << error;
}

TEST(FontAtlas, AMissingOrDamagedBakedFileIsOneWarningAndTheSameAtlasBakedNow) {
  testsupport::TempDir dir;
  std::vector<uint8_t> damaged = RunTimeBake().BakedBytes();
  damaged[damaged.size() / 2] ^= 1;
  WriteBytes(dir.Path() / "damaged.bin", damaged);
  fs::create_directory(dir.Path() / "a folder.bin");
  for (const char* name : {"missing.bin", "damaged.bin", "a folder.bin"}) {
    SCOPED_TRACE(name);
    const fs::path file = dir.Path() / name;
    testsupport::LogCapture log;
    std::string error;
    const std::shared_ptr<const FontAtlas> atlas = FontAtlas::LoadOrBake(file, FontAtlas::kDefaultFontPath, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_TRUE(atlas->BakedBytes() == RunTimeBake().BakedBytes());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, spdlog::level::warn);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos) << log.Lines()[0].text;
  }
  // Nothing is written in its place: the next start reads the same file and bakes again.
  EXPECT_TRUE(ReadBytes(dir.Path() / "damaged.bin") == damaged);
  EXPECT_FALSE(fs::exists(dir.Path() / "missing.bin"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

TEST(FontAtlas, NoBakedFileAndNoFontIsAnErrorNotACrash) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  std::string error;
  EXPECT_FALSE(FontAtlas::LoadOrBake(dir.Path() / "missing.bin", (dir.Path() / "no.ttf").string(), &error));
  EXPECT_NE(error.find("no.ttf"), std::string::npos) << error;
}
