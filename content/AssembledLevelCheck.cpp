/*
 * Runs the content rules over the Level on the same object, and does nothing where there is none.
 */
#include "content/AssembledLevelCheck.h"

#include "game/course/ContentCheck.h"
#include "game/course/Level.h"

namespace content {

void AssembledLevelCheck::FirstFrame() {
  if (const game::Level* level = GetComponent<game::Level>()) game::ContentCheck::CheckLevel(*level);
}

}  // namespace content
