/*
 * Pairs each scene with the function that builds it, then lets the playground register its own.
 */
#include "content/Scenes.h"

#include "content/Playground.h"
#include "platform/scene/SceneManager.h"

namespace content {

void RegisterScenes(engine::SceneManager& scenes) {
  scenes.Register({kLoadingScene, 0, BuildLoadingScene});
  scenes.Register({kGameScene, 1, BuildGameScene});
  RegisterPlayground(scenes);
}

}  // namespace content
