/*
 * Builds small races in a real engine and checks what name tags show once frames run: nicknames
 * without repeats, flags, facing the camera, and what happens without a manager or flags. The
 * fixture wires each tag to its runner, flag renderer and label before the first frame, and the
 * tests then read the label text and the mesh pointers back. A last test covers the plainer random
 * label, which draws from its own list and may repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/screens/NameTag.h"
#include "game/screens/RandomName.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/fx/Mesh.h"
#include "platform/fx/MeshRenderer.h"
#include "platform/math/Rotation.h"
#include "platform/store/Storage.h"
#include "platform/ui/WorldTextLabel.h"
#include "tests/support/LogCapture.h"

using engine::GameObject;
using engine::Vec3;
using MeshPtr = std::shared_ptr<const engine::Mesh>;

namespace {

// The meshes are empty; the tests tell flags apart by pointer, so each needs its own allocation.
std::vector<MeshPtr> MakeFlags(int count) {
  std::vector<MeshPtr> flags;
  for (int i = 0; i < count; ++i) flags.push_back(std::make_shared<engine::Mesh>());
  return flags;
}

// A race of runners in a row, each with a tag two units above it, a game manager and a camera
// behind them.
struct TagFixture {
  // The scene is created from the engine, so this order of members matters.
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("tags", 1);
  GameObject* camera = nullptr;
  std::vector<GameObject*> runners;
  std::vector<game::NameTag*> tags;

  explicit TagFixture(int runnerCount, std::vector<MeshPtr> flags = MakeFlags(3), bool withManager = true) {
    // The storage service and the game manager are put in place before any tag exists, so both are
    // there when the first frame runs.
    engine.SetService<engine::Storage>(std::make_shared<engine::Storage>());
    if (withManager) scene.CreateObject("GameManager")->AddComponent<game::GameManager>();
    camera = scene.CreateObject("Main Camera");
    camera->GetTransform().SetPosition(Vec3(0.0f, 6.0f, -10.0f));
    camera->AddComponent<engine::Camera>();
    for (int i = 0; i < runnerCount; ++i) {
      GameObject* runner = scene.CreateObject("Runner " + std::to_string(i));
      runner->GetTransform().SetPosition(Vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f));
      // The tag is a child of the runner, which makes it move, turn and get destroyed with it; the
      // offset below is local for that reason.
      GameObject* tag = scene.CreateObject("Name Tag", runner);
      tag->GetTransform().SetLocalPosition(Vec3(0.0f, 2.0f, 0.0f));
      auto* nameTag = tag->AddComponent<game::NameTag>();
      // The fields are filled in after the component is added, so the tag can use them only from
      // the first frame on.
      nameTag->flag = flags;
      nameTag->flagImg = scene.CreateObject("Flag", tag)->AddComponent<engine::MeshRenderer>();
      // The starting text "unnamed" lets a test see whether the tag ever wrote a name.
      nameTag->nameTxt = scene.CreateObject("Nickname", tag)->AddComponent<engine::WorldTextLabel>("unnamed");
      runners.push_back(runner);
      tags.push_back(nameTag);
    }
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  std::string NameOf(size_t i) const { return tags[i]->nameTxt->text; }
  MeshPtr FlagOf(size_t i) const { return tags[i]->flagImg->GetMesh(); }
};

}  // namespace

TEST(NameTag, NoTwoRunnersOfARaceShareANickname) {
  // Runs a small race and a large one; with 41 runners a repeated draw would be very likely if
  // names were picked independently.
  for (int count : {5, 41}) {
    TagFixture f(count);
    const std::vector<std::string> pool = game::GameManager::Instance()->nicknames;
    f.Frames();
    std::set<std::string> names;
    for (size_t i = 0; i < f.tags.size(); ++i) {
      EXPECT_NE(std::find(pool.begin(), pool.end(), f.NameOf(i)), pool.end()) << f.NameOf(i);
      names.insert(f.NameOf(i));
    }
    // A set drops duplicates, so its size equals the runner count only if no two tags share a
    // name.
    EXPECT_EQ(names.size(), static_cast<size_t>(count));
  }
}

TEST(NameTag, TheLastFlagIsNeverShown) {
  {
    const std::vector<MeshPtr> three = MakeFlags(3);
    // Forty tags give both permitted flags ample chance to appear, since the comparison below
    // demands that each of the first two is seen and the third is not.
    TagFixture f(40, three);
    f.Frames();
    std::set<const engine::Mesh*> shown;
    for (size_t i = 0; i < f.tags.size(); ++i) shown.insert(f.FlagOf(i).get());
    EXPECT_EQ(shown, (std::set<const engine::Mesh*>{three[0].get(), three[1].get()}));
  }

  // Leaving out the last of two flags leaves the first. A single flag is the exception: it is
  // shown although it is also the last.
  for (int count : {1, 2}) {
    const std::vector<MeshPtr> flags = MakeFlags(count);
    TagFixture g(5, flags);
    g.Frames();
    for (size_t i = 0; i < g.tags.size(); ++i) EXPECT_EQ(g.FlagOf(i), flags[0]) << count << " flags";
  }
}

TEST(NameTag, FacesTheCameraWhereverItsRunnerGoes) {
  TagFixture f(1);
  GameObject* runner = f.runners[0];
  const Vec3 eye = f.camera->GetTransform().Position();
  // Along a bending road: the runner moves and turns; the tag under it keeps facing the camera.
  for (int frame = 0; frame < 120; ++frame) {
    // Over 120 frames t goes from 0 to about 1.98, so the runner turns through nearly 180 degrees
    // and a tag that merely kept its local rotation would fail.
    const float t = static_cast<float>(frame) / 60.0f;
    runner->GetTransform().SetPositionAndRotation(Vec3(4.0f * std::sin(t), 0.0f, 8.0f * t),
                                                  engine::EulerRotation(Vec3(0.0f, 90.0f * t, 0.0f)));
    f.Frames();
    engine::Transform& tag = f.tags[0]->GetTransform();
    const Vec3 towards = glm::normalize(eye - tag.Position());
    // A dot product above 0.99999 keeps the tag within about a quarter of a degree of the camera.
    // The assertion ends the test at the first bad frame instead of reporting up to 120.
    ASSERT_GT(glm::dot(tag.Forward(), towards), 0.99999f) << "frame " << frame;
    EXPECT_GT(tag.Up().y, 0.0f) << "upright, not upside down";
  }
  EXPECT_NE(f.NameOf(0), "unnamed");
}

TEST(NameTag, GoesWithItsRunner) {
  TagFixture f(2);
  f.Frames();
  // The references are taken while the objects live, because the raw pointers in the fixture
  // dangle once the runner is destroyed.
  engine::Ref<game::NameTag> tag(f.tags[0]);
  engine::Ref<engine::WorldTextLabel> label(f.tags[0]->nameTxt);
  f.scene.Destroy(f.runners[0]);
  f.Frames();
  EXPECT_FALSE(tag);
  EXPECT_FALSE(label);
  // The second runner's label has to survive.
  EXPECT_EQ(f.scene.FindObjectsOfType<engine::WorldTextLabel>().size(), 1u);
}

TEST(NameTag, WithoutAGameManagerItKeepsItsTextAndSaysSo) {
  // Capturing starts before the fixture is built, so a warning given during setup would be counted
  // too.
  testsupport::LogCapture log;
  TagFixture f(1, MakeFlags(3), false);
  f.Frames();
  EXPECT_EQ(f.NameOf(0), "unnamed");
  EXPECT_EQ(log.Count(spdlog::level::warn, "game manager"), 1);
}

TEST(NameTag, WithoutFlagsItShowsNoneAndSaysSo) {
  testsupport::LogCapture log;
  TagFixture f(1, {});
  f.Frames();
  EXPECT_EQ(f.FlagOf(0), nullptr);
  // The name is still assigned, so having no flags does not stop the rest of the tag's setup.
  EXPECT_NE(f.NameOf(0), "unnamed");
  EXPECT_EQ(log.Count(spdlog::level::warn, "no flags"), 1);
}

TEST(RandomName, ShowsOneOfItsNamesAndMayRepeat) {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("names", 0);
  const std::vector<std::string> names{"Ann", "Bo"};
  std::vector<game::RandomName*> labels;
  for (int i = 0; i < 12; ++i) {
    GameObject* o = scene.CreateObject("label");
    auto* r = o->AddComponent<game::RandomName>();
    r->names = names;
    r->nameText = o->AddComponent<engine::WorldTextLabel>();
    labels.push_back(r);
  }
  GameObject* empty = scene.CreateObject("empty");
  auto* none = empty->AddComponent<game::RandomName>();
  none->nameText = empty->AddComponent<engine::WorldTextLabel>("kept");
  // Capturing can start this late because the names are picked in the frame below, not when the
  // components are added.
  testsupport::LogCapture log;
  engine.RunFrame(1.0 / 60.0);
  std::set<std::string> seen;
  for (game::RandomName* r : labels) seen.insert(r->nameText->text);
  EXPECT_EQ(seen, (std::set<std::string>{"Ann", "Bo"})) << "twelve labels from two names: both, repeated";
  // With an empty list the label keeps the text it had, and one warning is logged.
  EXPECT_EQ(none->nameText->text, "kept");
  EXPECT_EQ(log.Count(spdlog::level::warn, "no names"), 1);
}
