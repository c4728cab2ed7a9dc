// The baked atlas's file: a header that says what it is and how it was baked, then the
// atlas's own data, all little-endian, with a hash over the data so a torn or damaged file is
// told from a good one.
//
//   "LimbFont" | u32 version | f32 bake pixels | i32 padding | u32 data size | u64 data hash
//   data: i32 width, height | f32 ascent, descent, scale | u32 glyphs, then per glyph u32 code
//   point, i32 font index, f32 advance, x0 y0 x1 y1, u0 v0 u1 v1 | u32 kern pairs, then per
//   pair u32 pair, i32 advance | width x height pixels, a row after another
#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/render/FontAtlas.h"

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "the baked atlas is read as it lies in memory");

constexpr char kMagic[8] = {'L', 'i', 'm', 'b', 'F', 'o', 'n', 't'};
// Raised whenever the layout above or the way the atlas is baked changes.
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = sizeof(kMagic) + 4 + 4 + 4 + 4 + 8;
constexpr int kLargestSide = 16384;

// FNV-1a over 8-byte words (then the last few bytes), eight times quicker than byte by byte:
// the hash is checked at every start.
uint64_t DataHash(std::span<const uint8_t> bytes) {
  uint64_t hash = 14695981039346656037ull;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

class Writer {
 public:
  template <typename T>
  void Put(T value) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
    const size_t at = bytes.size();
    bytes.resize(at + sizeof(T));
    std::memcpy(bytes.data() + at, &value, sizeof(T));
  }
  std::vector<uint8_t> bytes;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T* value) {
    if (bytes_.size() - at_ < sizeof(T)) return false;
    std::memcpy(value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  size_t Left() const { return bytes_.size() - at_; }
  std::span<const uint8_t> Rest() const { return bytes_.subspan(at_); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> FontAtlas::BakedBytes() const {
  Writer data;
  data.Put<int32_t>(width_);
  data.Put<int32_t>(height_);
  data.Put(ascent_);
  data.Put(descent_);
  data.Put(scale_);
  data.Put(static_cast<uint32_t>(glyphs_.size()));
  for (const Glyph& g : glyphs_) {
    data.Put(g.codepoint);
    data.Put<int32_t>(g.index);
    for (float f : {g.advance, g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1}) data.Put(f);
  }
  data.Put(static_cast<uint32_t>(kerning_.size()));
  for (const KernPair& k : kerning_) {
    data.Put(k.pair);
    data.Put(k.advance);
  }
  data.bytes.insert(data.bytes.end(), pixels_.begin(), pixels_.end());

  Writer header;
  header.bytes.assign(std::begin(kMagic), std::end(kMagic));
  header.Put(kVersion);
  header.Put(kBakePixels);
  header.Put<int32_t>(kPadding);
  header.Put(static_cast<uint32_t>(data.bytes.size()));
  header.Put(DataHash(data.bytes));
  std::vector<uint8_t> file(header.bytes.size() + data.bytes.size());
  std::memcpy(file.data(), header.bytes.data(), header.bytes.size());
  std::memcpy(file.data() + header.bytes.size(), data.bytes.data(), data.bytes.size());
  return file;
}

bool FontAtlas::ReadBakedBytes(std::span<const uint8_t> bytes, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (bytes.size() < kHeaderSize || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()))
    return fail("not a baked font atlas");
  Reader header(bytes.subspan(sizeof(kMagic)));
  uint32_t version = 0, size = 0;
  float bakePixels = 0;
  int32_t padding = 0;
  uint64_t hash = 0;
  header.Get(&version);
  header.Get(&bakePixels);
  header.Get(&padding);
  header.Get(&size);
  header.Get(&hash);
  if (version != kVersion || bakePixels != kBakePixels || padding != kPadding)
    return fail("baked by another version of the game (format " + std::to_string(version) + ", this one reads " +
                std::to_string(kVersion) + ")");
  if (header.Left() != size) return fail("cut short or overlong: " + std::to_string(header.Left()) + " bytes of data, the header says " + std::to_string(size));
  if (DataHash(header.Rest()) != hash) return fail("damaged: its data does not match its hash");

  // A sound hash over nonsense is still nonsense: every count and index is checked before use.
  Reader data(header.Rest());
  FontAtlas read;
  uint32_t glyphs = 0, pairs = 0;
  data.Get(&read.width_);
  data.Get(&read.height_);
  data.Get(&read.ascent_);
  data.Get(&read.descent_);
  data.Get(&read.scale_);
  if (read.width_ <= 0 || read.height_ <= 0 || read.width_ > kLargestSide || read.height_ > kLargestSide)
    return fail("an atlas of " + std::to_string(read.width_) + " x " + std::to_string(read.height_) + " pixels");
  if (!data.Get(&glyphs) || glyphs == 0 || glyphs > 0xFFFF || data.Left() < static_cast<size_t>(glyphs) * 52)
    return fail("its glyph table is broken");
  read.glyphs_.resize(glyphs);
  for (Glyph& g : read.glyphs_) {
    data.Get(&g.codepoint);
    int32_t index = 0;
    data.Get(&index);
    g.index = index;
    for (float* f : {&g.advance, &g.x0, &g.y0, &g.x1, &g.y1, &g.u0, &g.v0, &g.u1, &g.v1}) data.Get(f);
  }
  if (!std::is_sorted(read.glyphs_.begin(), read.glyphs_.end(), [](const Glyph& a, const Glyph& b) { return a.codepoint <= b.codepoint; }))
    return fail("its glyphs are out of order");
  if (!data.Get(&pairs) || data.Left() < static_cast<size_t>(pairs) * 8) return fail("its kerning table is broken");
  read.kerning_.resize(pairs);
  for (KernPair& k : read.kerning_) {
    data.Get(&k.pair);
    data.Get(&k.advance);
    if ((k.pair >> 16) >= glyphs || (k.pair & 0xFFFF) >= glyphs) return fail("its kerning names a glyph it lacks");
  }
  if (!std::is_sorted(read.kerning_.begin(), read.kerning_.end(), [](const KernPair& a, const KernPair& b) { return a.pair <= b.pair; }))
    return fail("its kerning is out of order");
  if (data.Left() != static_cast<size_t>(read.width_) * read.height_) return fail("its pixels do not fill the atlas");
  read.pixels_.assign(data.Rest().begin(), data.Rest().end());

  width_ = read.width_;
  height_ = read.height_;
  ascent_ = read.ascent_;
  descent_ = read.descent_;
  scale_ = read.scale_;
  glyphs_ = std::move(read.glyphs_);
  kerning_ = std::move(read.kerning_);
  pixels_ = std::move(read.pixels_);
  return true;
}

bool FontAtlas::ReadBakedFile(const std::filesystem::path& file, std::string* error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (error) *error = "missing";
    return false;
  }
  const uintmax_t size = std::filesystem::is_regular_file(file, ec) ? std::filesystem::file_size(file, ec) : 0;
  if (ec || !std::filesystem::is_regular_file(file, ec)) {
    if (error) *error = "not a regular file";
    return false;
  }
  // Far beyond any atlas: not read into memory at all.
  if (size > kHeaderSize + 4 * static_cast<uintmax_t>(kLargestSide) * kLargestSide) {
    if (error) *error = "not a baked font atlas: " + std::to_string(size) + " bytes";
    return false;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(file, std::ios::binary);
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    if (error) *error = "unreadable";
    return false;
  }
  return ReadBakedBytes(bytes, error);
}

}  // namespace engine
