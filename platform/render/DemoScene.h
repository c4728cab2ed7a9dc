#pragma once
#include <string>

namespace engine {

class Scene;
class SceneManager;

// A scene that shows everything the renderer draws: each primitive, a road ribbon, blob
// shadows, fog, a world text label, and on the canvas a title, a button, a coin counter and
// a half-filled bar. For looking at (`--scene demo`) and for the window tests.
constexpr const char* kDemoSceneName = "demo";
constexpr int kDemoSceneBuildIndex = 90;

void BuildDemoScene(Scene& scene);
// Registers "demo" with the scene manager (build index kDemoSceneBuildIndex).
void RegisterDemoScene(SceneManager& scenes);
// The sprite looks and sizes the demo's canvas uses ("demo/button", "demo/bar", ...).
void RegisterDemoSprites();

}  // namespace engine
