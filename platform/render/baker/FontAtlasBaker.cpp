// font-atlas-baker FONT OUT: bakes the game's font atlas from FONT at build time and writes it
// to OUT, the file the game reads beside the program instead of baking at every start. The same
// FontAtlas code as the game's own bake, so the two cannot drift apart.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/FontAtlas.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: font-atlas-baker FONT OUT\n");
    return 2;
  }
  const std::filesystem::path out = argv[2];
  engine::FontAtlas atlas;
  std::string error;
  if (!atlas.Bake(argv[1], &error)) {
    std::fprintf(stderr, "font-atlas-baker: %s\n", error.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = atlas.BakedBytes();
  // Written beside and renamed over, so an interrupted build never leaves half an atlas.
  const std::filesystem::path part = out.string() + ".part";
  {
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
      std::fprintf(stderr, "font-atlas-baker: cannot write %s\n", part.string().c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, out, ec);
  if (ec) {
    std::fprintf(stderr, "font-atlas-baker: cannot write %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
