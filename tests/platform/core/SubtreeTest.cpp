/*
 * Checks the depth-first walk over a GameObject and its descendants, both as the list Subtree()
 * returns and through the callback given to VisitSubtree(). Each test builds its own six-object
 * tree, so re-parenting in one cannot disturb another.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "tests/platform/core/Recorder.h"

using namespace engine;
using namespace coretest;

namespace {

// Root ─┬─ A ─┬─ A1
//       │     └─ A2 ── A2x
//       └─ B
// with A2 made last, so creation order and tree order differ.
struct TreeFixture : EngineFixture {
  // Members are initialised in declaration order, so a parent has to stand above its children
  // here.
  GameObject* root = scene.CreateObject("Root");
  GameObject* a = scene.CreateObject("A", root);
  GameObject* b = scene.CreateObject("B", root);
  GameObject* a1 = scene.CreateObject("A1", a);
  GameObject* a2 = scene.CreateObject("A2", a);
  GameObject* a2x = scene.CreateObject("A2x", a2);
};

std::string Names(const std::vector<GameObject*>& objects) {
  std::string out;
  for (const GameObject* o : objects) out += (out.empty() ? "" : " ") + o->Name();
  return out;
}

}  // namespace

TEST(Subtree, VisitsTheObjectThenItsDescendantsInTreeOrder) {
  TreeFixture f;
  EXPECT_EQ(Names(f.root->Subtree()), "Root A A1 A2 A2x B");
  EXPECT_EQ(Names(f.a2->Subtree()), "A2 A2x");
  EXPECT_EQ(Names(f.b->Subtree()), "B") << "a leaf is its own subtree";
  f.b->SetParent(f.a1);
  EXPECT_EQ(Names(f.root->Subtree()), "Root A A1 B A2 A2x") << "a re-parented object moves with the walk";
}

TEST(Subtree, AVisitThatSaysNoSkipsWhatLiesUnderThatObjectOnly) {
  TreeFixture f;
  std::string seen;
  f.root->VisitSubtree([&seen](GameObject& o) {
    seen += o.Name() + " ";
    // False at A prunes A1, A2 and A2x, while A itself and its sibling B are still seen.
    return o.Name() != "A";
  });
  EXPECT_EQ(seen, "Root A B ");
}

TEST(Subtree, AConstWalkSeesTheSameObjects) {
  TreeFixture f;
  const GameObject& root = *f.root;
  int count = 0;
  // This visitor returns nothing, and the walk then goes down everywhere.
  root.VisitSubtree([&count](const GameObject&) { ++count; });
  EXPECT_EQ(count, 6);
}
