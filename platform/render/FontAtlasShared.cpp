#include <system_error>

#include "platform/core/Log.h"
#include "platform/render/FontAtlas.h"

namespace engine {

std::filesystem::path FontAtlas::BakedFilePath() {
#if defined(__EMSCRIPTEN__)
  return std::filesystem::path("/") / kBakedFileName;  // where the page packs it
#else
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return kBakedFileName;  // no /proc: beside the working folder, where the program usually is
  return program.parent_path() / kBakedFileName;
#endif
}

std::shared_ptr<const FontAtlas> FontAtlas::LoadOrBake(const std::filesystem::path& bakedFile, const std::string& fontPath,
                                                       std::string* error) {
  auto atlas = std::make_shared<FontAtlas>();
  std::string why;
  if (atlas->ReadBakedFile(bakedFile, &why)) return atlas;
  // The game still starts, a moment later: the same atlas, baked here.
  LogWarning("the baked font atlas {} cannot be used ({}): baking it from {} instead", bakedFile.string(), why, fontPath);
  if (!atlas->Bake(fontPath, error)) return nullptr;
  return atlas;
}

std::shared_ptr<const FontAtlas> FontAtlas::Shared(std::string* error) {
  static std::shared_ptr<const FontAtlas> shared;
  static std::string failure;
  if (!shared && failure.empty()) shared = LoadOrBake(BakedFilePath(), kDefaultFontPath, &failure);
  if (!shared && error) *error = failure;
  return shared;
}

}  // namespace engine
