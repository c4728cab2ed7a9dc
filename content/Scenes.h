#pragma once
// The game's scenes, registered with the scene manager by name and build index.
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace content {

inline constexpr const char* kLoadingScene = "Loading";  // build index 0
inline constexpr const char* kGameScene = "Game";        // build index 1

void RegisterScenes(engine::SceneManager& scenes);

void BuildLoadingScene(engine::Scene& scene);
void BuildGameScene(engine::Scene& scene);

}  // namespace content
