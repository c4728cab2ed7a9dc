/*
 * Does nothing outside Emscripten, or when the page has set no LimbRushStore on Module.
 */
#include "platform/store/PersistAfterCommit.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void PersistAfterCommit() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module['LimbRushStore']) Module['LimbRushStore'].flush();
  });
#endif
}

}  // namespace engine
