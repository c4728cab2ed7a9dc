/*
 * Sizes an image's element to its sprite, looked up by name in the catalog.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCatalog.h"

namespace engine {

bool Image::SetNativeSize() {
  const std::optional<Vec2> size = SpriteCatalog::Get().Size(sprite);
  RectTransform* rect = GetComponent<RectTransform>();
  if (!size || !rect) {
    LogWarning("no native size for '{}' on '{}': {}", sprite, GetGameObject().Name(),
               size ? "it has no RectTransform" : "the sprite is not in the catalog");
    return false;
  }
  // Equal anchors make this the element's size; anchors set apart add it to the anchor box's.
  rect->sizeDelta = *size;
  return true;
}

}  // namespace engine
