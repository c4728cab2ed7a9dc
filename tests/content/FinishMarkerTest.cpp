// The finish line hands itself to every progress bar of the scene, wherever the bar hangs and
// whether or not its object is active, and to no bar that is on its way out.
#include <gtest/gtest.h>

#include "content/FinishMarker.h"
#include "game/course/LevelSlider.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

TEST(FinishMarkerTest, TheFinishLineIsEveryBarsTarget) {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("finish", 0);
  engine::GameObject* hud = scene.CreateObject("HUD");
  auto* shown = hud->AddComponent<game::LevelSlider>();
  engine::GameObject* hidden = scene.CreateObject("Hidden Bar", scene.CreateObject("Panel", hud));
  hidden->Parent()->SetActive(false);
  auto* inactive = hidden->AddComponent<game::LevelSlider>();
  auto* second = hidden->AddComponent<game::LevelSlider>();
  engine::GameObject* going = scene.CreateObject("Old Bar");
  auto* leaving = going->AddComponent<game::LevelSlider>();
  scene.CreateObject("Road");  // nothing to hand anything to
  scene.Destroy(going);

  engine::GameObject* line = scene.Instantiate(engine::Template{"Finish Line", [](engine::GameObject& root) {
                                                 root.AddComponent<content::FinishMarker>();
                                               }});
  EXPECT_EQ(shown->target.Get(), line);
  EXPECT_EQ(inactive->target.Get(), line);
  EXPECT_EQ(second->target.Get(), line);
  EXPECT_EQ(leaving->target.Get(), nullptr);
}
