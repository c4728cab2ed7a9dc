/*
 * Keeps sprite sizes in an unsorted list searched from the front; registering overwrites a match
 * in place, so names stay unique.
 */
#include "platform/ui/SpriteCatalog.h"

namespace engine {

void SpriteCatalog::Register(std::string name, Vec2 size) {
  for (Entry& e : entries_) {
    if (e.name == name) {
      e.size = size;
      return;
    }
  }
  entries_.push_back({std::move(name), size});
}

std::optional<Vec2> SpriteCatalog::Size(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e.size;
  return std::nullopt;
}

}  // namespace engine
