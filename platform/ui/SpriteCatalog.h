#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Math.h"

namespace engine {

// The sizes of the sprites, in reference pixels, by name: what Image::SetNativeSize() reads.
// The content registers its sprites here when it makes them.
class SpriteCatalog {
 public:
  static SpriteCatalog& Get() { return Engine::Get().Service<SpriteCatalog>(); }

  // Registers or replaces a sprite's size.
  void Register(std::string name, Vec2 size);
  std::optional<Vec2> Size(const std::string& name) const;
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    Vec2 size;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
