/*
 * Reaches a scene's look through its extensions, as a changeable reference.
 */
#include "platform/fx/RenderSettings.h"

#include "platform/core/Scene.h"

namespace engine {

RenderSettings& RenderSettings::Of(Scene& scene) { return scene.Extension<RenderSettings>(); }

}  // namespace engine
