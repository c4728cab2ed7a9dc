#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/fx/SpriteStyle.h"

namespace engine {

// The looks of the sprites by name, for the canvas renderer. The content registers each
// sprite's look here (and its size in the UI's SpriteCatalog). A name with no look draws as a
// white rounded rectangle, tinted by the image's colour.
class SpriteStyles {
 public:
  static SpriteStyles& Get() { return Engine::Get().Service<SpriteStyles>(); }

  void Register(std::string name, SpriteStyle style);
  // The look of a sprite; the fallback look for an unknown name.
  const SpriteStyle& Find(const std::string& name) const;
  bool Contains(const std::string& name) const;
  static const SpriteStyle& Fallback();

 private:
  struct Entry {
    std::string name;
    SpriteStyle style;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
