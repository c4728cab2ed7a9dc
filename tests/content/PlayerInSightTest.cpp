// The player's runner stays in sight on the real game scene: rivals that come between it and the
// camera turn see-through, name tags keep off it and off one another and stay narrow, and the
// camera comes nearer as parts go, so the body never shrinks on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/BodyFraming.h"
#include "content/ScreenBox.h"
#include "game/screens/NameTag.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/WorldTextLabel.h"
#include "tests/content/TestLevelFixture.h"

namespace {

using contenttest::TestLevelFixture;
using engine::Vec2;
using engine::Vec3;

struct SightFixture : TestLevelFixture {
  explicit SightFixture(Vec2 screen = Vec2(540, 960)) : TestLevelFixture({"straight", "straight", "end"}) {
    engine::Input::Get().SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    Seconds(1.0);
  }

  content::ScreenProjector View() { return {*engine::Camera::Main(), engine::Input::Get().ScreenSize()}; }
  content::ScreenRect PlayerBox() { return content::RunnerBodyBox(View(), *Player()); }
  // Puts a rival at an offset from the player, on the player's ground.
  void PlaceRival(engine::GameObject& rival, Vec3 offset) {
    rival.GetTransform().SetPosition(Player()->GetTransform().Position() + offset);
  }
  std::vector<game::NameTag*> Tags() { return Scene().FindObjectsOfType<game::NameTag>(); }
};

TEST(PlayerInSight, ARivalBetweenTheCameraAndThePlayerTurnsSeeThroughAndComesBackWhenItMovesOff) {
  SightFixture f;
  engine::GameObject* rival = f.Rivals().at(0);
  f.PlaceRival(*rival, Vec3(0, 0, -0.6f));  // runners run through one another
  f.Seconds(0.5);
  ASSERT_GT(content::CoveredShare(f.PlayerBox(), {content::RunnerBodyBox(f.View(), *rival)}), 0.3f)
      << "the rival stands in the way";
  EXPECT_LT(content::RunnerOpacity(*rival), 0.5f);

  f.PlaceRival(*rival, Vec3(3.5f, 0, 0));
  f.Seconds(0.5);
  EXPECT_EQ(content::RunnerOpacity(*rival), 1.0f);
  for (engine::GameObject* other : f.Rivals())
    if (other != rival) {
      EXPECT_EQ(content::RunnerOpacity(*other), 1.0f) << other->Name() << " was never in the way";
    }
}

TEST(PlayerInSight, NameTagsStayNarrowAndOffThePlayerAndOffOneAnother) {
  // Packs of four rivals around and behind the player, near and far: wherever they are, a tag
  // drawn at half opacity or more neither covers the player nor overlaps another such tag.
  const std::vector<std::vector<Vec3>> packs{
      {Vec3(-0.8f, 0, -1.0f), Vec3(0.8f, 0, -1.0f), Vec3(-0.4f, 0, -1.5f), Vec3(0.4f, 0, -2.0f)},
      {Vec3(-0.5f, 0, 1.0f), Vec3(0.5f, 0, 1.5f), Vec3(0, 0, 2.5f), Vec3(0.3f, 0, 3.5f)},
      {Vec3(-1.5f, 0, 0), Vec3(1.5f, 0, 0), Vec3(-1.5f, 0, -0.8f), Vec3(1.5f, 0, -0.8f)},
      {Vec3(0, 0, -1.2f), Vec3(0, 0, -0.9f), Vec3(0.2f, 0, -1.6f), Vec3(-0.2f, 0, -2.4f)},
  };
  for (const Vec2 screen : {Vec2(540, 960), Vec2(768, 1024), Vec2(720, 1600)}) {
    SightFixture f(screen);
    int hiddenByLayout = 0;
    for (size_t p = 0; p < packs.size(); ++p) {
      SCOPED_TRACE("pack " + std::to_string(p) + " on " + std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
      const std::vector<engine::GameObject*> rivals = f.Rivals();
      for (size_t i = 0; i < rivals.size() && i < packs[p].size(); ++i) f.PlaceRival(*rivals[i], packs[p][i]);
      f.Seconds(0.6);
      const content::ScreenProjector view = f.View();
      const content::ScreenRect player = content::RunnerBodyBox(view, *f.Player());
      ASSERT_FALSE(player.Empty());
      std::vector<content::ScreenRect> shown;
      for (game::NameTag* tag : f.Tags()) {
        const content::ScreenRect box = content::NameTagBox(view, *tag);
        EXPECT_LE(box.Width(), 0.3f * screen.x + 0.5f) << tag->nameTxt->text;
        if (tag->nameTxt->color.a < 0.5f) {
          ++hiddenByLayout;
          continue;
        }
        EXPECT_FALSE(box.Overlaps(player)) << tag->nameTxt->text << " covers the player";
        for (const content::ScreenRect& other : shown) EXPECT_FALSE(box.Overlaps(other)) << tag->nameTxt->text;
        shown.push_back(box);
      }
    }
    EXPECT_GT(hiddenByLayout, 0) << "the packs put tags in the way";
  }
}

TEST(PlayerInSight, TheCameraComesNearerSoTheBodyStaysAsLargeOnScreenWhenItLosesItsLegs) {
  SightFixture f;
  const float full = f.PlayerBox().Height();
  const float distance = glm::length(engine::Camera::Main()->GetTransform().Position() - f.Player()->GetTransform().Position());
  ASSERT_GT(full, 0.1f * 960.0f);
  for (const char* leg : {"RightLeg", "LeftLeg"}) f.Player()->FindChild(leg)->SetActive(false);
  f.Seconds(2.0);
  const float legless = f.PlayerBox().Height();
  EXPECT_GE(legless, 0.95f * full);
  EXPECT_LE(legless, 1.5f * full) << "not pushed into the player's face";
  EXPECT_LT(glm::length(engine::Camera::Main()->GetTransform().Position() - f.Player()->GetTransform().Position()), 0.8f * distance)
      << "the camera came nearer";
  EXPECT_NEAR(content::BodyFraming::BodyHeight(*f.Player()), 2.01f - (0.85f - 0.175f), 1e-3f) << "torso to head";
}

}  // namespace
