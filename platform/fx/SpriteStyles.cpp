/*
 * Stores sprite looks in a plain list searched from the front by exact name. Registering a known
 * name replaces its look in place.
 */
#include "platform/fx/SpriteStyles.h"

namespace engine {

void SpriteStyles::Register(std::string name, SpriteStyle style) {
  for (Entry& e : entries_)
    if (e.name == name) {
      e.style = std::move(style);
      return;
    }
  // Growing the vector can move the entries, so a reference from Find may not outlive this.
  entries_.push_back({std::move(name), std::move(style)});
}

const SpriteStyle& SpriteStyles::Find(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return e.style;
  return Fallback();
}

bool SpriteStyles::Contains(const std::string& name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return true;
  return false;
}

const SpriteStyle& SpriteStyles::Fallback() {
  static const SpriteStyle fallback{};
  return fallback;
}

}  // namespace engine
