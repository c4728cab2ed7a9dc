/*
 * Checks when components hear Created, Enabled, FirstFrame, the per-frame calls, Disabled and
 * Destroyed, and in what order. Most tests attach Recorder components that write "name.Callback"
 * into a shared Journal, run frames through EngineFixture and compare the journal, often filtered
 * to one callback by Only. Recorder hooks such as onFrame and onDestroyed change the scene from
 * inside a callback, where the order is easiest to break. The Journal is declared before the
 * fixture so that it is still there when the engine goes away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/platform/core/Recorder.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace coretest;

namespace {

// Builds Root with children A and B, and A1 under A, in pre-order. The builder keeps a reference
// to the journal, so the template must not be used after the journal is gone.
Template TreeTemplate(Journal& j) {
  return Template{"Root", [&j](GameObject& root) {
    root.AddComponent<Recorder>(j, "root1");
    root.AddComponent<Recorder>(j, "root2");
    GameObject* a = root.GetScene().CreateObject("A", &root);
    a->AddComponent<Recorder>(j, "a");
    GameObject* a1 = root.GetScene().CreateObject("A1", a);
    a1->AddComponent<Recorder>(j, "a1");
    GameObject* b = root.GetScene().CreateObject("B", &root);
    b->AddComponent<Recorder>(j, "b");
  }};
}

}  // namespace

TEST(Lifecycle, InstantiateCreatesAndEnablesComponentByComponentBeforeReturning) {
  Journal j;
  EngineFixture f;
  f.scene.Instantiate(TreeTemplate(j));
  // Each component gets Created and Enabled as a pair before the next one starts, so root1 is
  // already enabled when root2 is created.
  EXPECT_EQ(j, (Journal{"root1.Created", "root1.Enabled", "root2.Created", "root2.Enabled", "a.Created",
                        "a.Enabled", "a1.Created", "a1.Enabled", "b.Created", "b.Enabled"}));
  j.clear();
  f.Frames();
  EXPECT_EQ(Only(j, "FirstFrame"), (Journal{"root1.FirstFrame", "root2.FirstFrame", "a.FirstFrame",
                                            "a1.FirstFrame", "b.FirstFrame"}));
  EXPECT_EQ(Only(j, "EachFrame").size(), 5u);
  j.clear();
  f.Frames();
  EXPECT_TRUE(Only(j, "FirstFrame").empty()) << "FirstFrame runs once";
}

TEST(Lifecycle, PhasesFollowPreOrderNotCreationTime) {
  Journal j;
  EngineFixture f;
  GameObject* first = f.scene.CreateObject("first");
  GameObject* second = f.scene.CreateObject("second");
  // Components are added in the opposite order to their objects, so a list kept in the order of
  // addition would give second, first, child.
  second->AddComponent<Recorder>(j, "second");
  first->AddComponent<Recorder>(j, "first");
  // A child made later under the first root still comes before the second root.
  GameObject* child = f.scene.CreateObject("child", first);
  child->AddComponent<Recorder>(j, "child");
  f.Frames();
  EXPECT_EQ(Only(j, "EachFrame"), (Journal{"first.EachFrame", "child.EachFrame", "second.EachFrame"}));
}

TEST(Lifecycle, SnapshotIsRecheckedBeforeEachCall) {
  Journal j;
  EngineFixture f;
  GameObject* a = f.scene.CreateObject("a");
  GameObject* b = f.scene.CreateObject("b");
  GameObject* c = f.scene.CreateObject("c");
  auto* ra = a->AddComponent<Recorder>(j, "a");
  b->AddComponent<Recorder>(j, "b");
  auto* rc = c->AddComponent<Recorder>(j, "c");
  f.Frames();
  j.clear();
  // When this hook runs, b and c are still due in the same phase. Both must be skipped because of
  // their new state, and "late" must not join a phase that has already begun.
  ra->onFrame = [&](Recorder&) {
    b->SetActive(false);
    rc->SetEnabled(false);
    f.scene.CreateObject("late")->AddComponent<Recorder>(j, "late");
  };
  f.Frames();
  EXPECT_EQ(Only(j, "EachFrame"), (Journal{"a.EachFrame"}));
  EXPECT_EQ(Only(j, "Disabled"), (Journal{"b.Disabled", "c.Disabled"}));
  j.clear();
  // Without this the hook would make another "late" object in the next frame.
  ra->onFrame = nullptr;
  f.Frames();
  EXPECT_EQ(Only(j, "FirstFrame"), (Journal{"late.FirstFrame"}));
  // b and c stay off, so "late" follows a directly.
  EXPECT_EQ(Only(j, "EachFrame"), (Journal{"a.EachFrame", "late.EachFrame"}));
}

// Objects made in one construction scope are created in the tree's order, whatever order the
// builder made them in, whether they hang from one new object or from several, and an older
// object moved under a new one is not created again.
TEST(Lifecycle, ObjectsOfOneScopeAreCreatedInTreeOrder) {
  struct Case {
    const char* name;
    std::function<void(Scene&, Journal&, GameObject* old)> build;
    Journal created;
  };
  // Object and Recorder share a name, so a journal entry such as "x1.Created" identifies the
  // object.
  const auto made = [](Scene& s, Journal& j, const char* name, GameObject* parent) {
    GameObject* o = s.CreateObject(name, parent);
    o->AddComponent<Recorder>(j, name);
    return o;
  };
  const std::vector<Case> cases = {
      {"one new root, a child made late under the first child",
       [&](Scene& s, Journal& j, GameObject* old) {
         // Made as root, x, y, x1, but x1 hangs under x, so the tree reads root, x, x1, y. The
         // older object also ends up under x and must add no second "old.Created".
         GameObject* root = made(s, j, "root", nullptr);
         GameObject* x = made(s, j, "x", root);
         made(s, j, "y", root);
         made(s, j, "x1", x);
         old->SetParent(x);
       },
       {"root.Created", "x.Created", "x1.Created", "y.Created"}},
      {"two new roots, a child of the first made last",
       [&](Scene& s, Journal& j, GameObject* old) {
         GameObject* a = made(s, j, "a", nullptr);
         made(s, j, "b", nullptr);
         made(s, j, "a1", a);
         old->SetParent(a);
       },
       {"a.Created", "a1.Created", "b.Created"}},
      {"new objects under an older one, the later one first in the tree",
       [&](Scene& s, Journal& j, GameObject* old) {
         GameObject* p = made(s, j, "p", old);
         GameObject* q = made(s, j, "q", old);
         // Moving p under q turns the siblings p, q into q with child p. q1 is then added after p,
         // which gives q, p, q1 although p was made first.
         p->SetParent(q);
         made(s, j, "q1", q);
       },
       {"q.Created", "p.Created", "q1.Created"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Journal j;
    EngineFixture f;
    GameObject* old = f.scene.CreateObject("old");
    old->AddComponent<Recorder>(j, "old");
    // Drops the older object's own Created, so that any later "old.Created" would mean it was
    // created twice.
    j.clear();
    {
      // Creation is held back until this scope closes, when the tree has its final shape. The
      // journal is therefore compared after the block.
      Scene::ConstructionScope scope(f.scene);
      c.build(f.scene, j, old);
    }
    EXPECT_EQ(Only(j, "Created"), c.created);
  }
}

TEST(Lifecycle, InactiveObjectIsCreatedOnFirstActivation) {
  Journal j;
  EngineFixture f;
  GameObject* parent = nullptr;
  {
    Scene::ConstructionScope scope(f.scene);
    parent = f.scene.CreateObject("panel");
    parent->SetActive(false);
    GameObject* child = f.scene.CreateObject("child", parent);
    child->AddComponent<Recorder>(j, "child");
  }
  f.Frames(2);
  EXPECT_TRUE(j.empty());
  // Activation delivers Created and Enabled before SetActive returns, with no frame needed. The
  // two frames before it left the journal empty.
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"child.Created", "child.Enabled"}));
  f.Frames();
  // Switching off and on again repeats Disabled and Enabled but not Created or FirstFrame: Enabled
  // is counted twice, Disabled once.
  parent->SetActive(false);
  parent->SetActive(true);
  f.Frames();
  EXPECT_EQ(Only(j, "Created").size(), 1u);
  EXPECT_EQ(Only(j, "FirstFrame").size(), 1u);
  EXPECT_EQ(Only(j, "Enabled").size(), 2u);
  EXPECT_EQ(Only(j, "Disabled").size(), 1u);
}

TEST(Lifecycle, DisabledComponentIsCreatedButGetsNoFrames) {
  Journal j;
  EngineFixture f;
  GameObject* o = nullptr;
  Recorder* r = nullptr;
  {
    // The scope delays the callbacks until the component is disabled. Outside it, adding to an
    // active object would record r.Enabled at once.
    Scene::ConstructionScope scope(f.scene);
    o = f.scene.CreateObject("o");
    r = o->AddComponent<Recorder>(j, "r");
    r->SetEnabled(false);
  }
  f.Frames();
  EXPECT_EQ(j, (Journal{"r.Created"}));
  r->SetEnabled(true);
  f.Frames();
  // The two frames add up to 2/60 s, about 0.033 s, which holds one whole 0.02 s step, so EachStep
  // appears once. FirstFrame comes before it.
  EXPECT_EQ(j, (Journal{"r.Created", "r.Enabled", "r.FirstFrame", "r.EachStep", "r.EachFrame", "r.AfterFrame"}));
}

TEST(Lifecycle, DestroyRunsCallbacksFirstThenFreesAtEndOfFrame) {
  Journal j;
  EngineFixture f;
  GameObject* a = f.scene.CreateObject("a");
  GameObject* child = f.scene.CreateObject("child", a);
  GameObject* other = f.scene.CreateObject("other");
  auto* ra = a->AddComponent<Recorder>(j, "a");
  child->AddComponent<Recorder>(j, "child");
  auto* ro = other->AddComponent<Recorder>(j, "other");
  Ref<GameObject> refA(a), refChild(child);
  Ref<Recorder> refOther(ro);
  f.Frames();
  j.clear();
  bool otherAliveDuringCallbacks = false;
  // Runs inside a's Destroyed callback and asks about the child, which must not be freed until the
  // callbacks of the whole subtree have run.
  ra->onDestroyed = [&](Recorder&) { otherAliveDuringCallbacks = static_cast<bool>(refChild); };
  // The object destroys itself during its own EachFrame. It is only marked there, so returning
  // into the component is still valid.
  ra->onFrame = [&](Recorder&) { f.scene.Destroy(a); };
  f.Frames();
  EXPECT_TRUE(otherAliveDuringCallbacks) << "children still answer during the destroyed callbacks";
  EXPECT_EQ(Only(j, "Destroyed"), (Journal{"a.Destroyed", "child.Destroyed"}));
  // Both a and its child miss AfterFrame in the very frame of the Destroy, although neither is
  // freed yet.
  EXPECT_EQ(Only(j, "AfterFrame"), (Journal{"other.AfterFrame"})) << "a marked object gets no callback";
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refChild);
  EXPECT_TRUE(refOther);
  EXPECT_EQ(f.scene.Roots().size(), 1u);
}

TEST(Lifecycle, WhatADestroyedCallbackStartsGetsItsFirstFrame) {
  // A destruction alone starts nothing, so it asks for no first-frame pass; what its callbacks
  // bring to life must still get its FirstFrame in the next frame.
  struct Case {
    const char* name;
    std::function<void(Scene&, Journal&, GameObject& waiting, Recorder& disabled)> inDestroyed;
  };
  const std::vector<Case> cases = {
      {"an object made", [](Scene& s, Journal& j, GameObject&, Recorder&) { s.CreateObject("new")->AddComponent<Recorder>(j, "late"); }},
      {"a component added", [](Scene&, Journal& j, GameObject&, Recorder& r) { r.GetGameObject().AddComponent<Recorder>(j, "late"); }},
      {"an object activated", [](Scene&, Journal&, GameObject& w, Recorder&) { w.SetActive(true); }},
      {"a component enabled", [](Scene&, Journal&, GameObject&, Recorder& r) { r.SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    Journal j;
    EngineFixture f;
    GameObject* doomed = f.scene.CreateObject("doomed");
    auto* dying = doomed->AddComponent<Recorder>(j, "dying");
    GameObject* waiting = f.scene.CreateObject("waiting");
    waiting->AddComponent<Recorder>(j, "inactive");
    // Switched off before any frame has run, so its FirstFrame is still owed when a case activates
    // it.
    waiting->SetActive(false);
    auto* disabled = f.scene.CreateObject("holder")->AddComponent<Recorder>(j, "late");
    disabled->SetEnabled(false);
    if (std::string(c.name) == "an object activated") disabled->GetGameObject().SetActive(false);
    // Uses up the first-frame work left by the setup. Otherwise a pass still pending from here
    // could hide that the callback failed to ask for one.
    f.Frames();
    dying->onDestroyed = [&](Recorder&) { c.inDestroyed(f.scene, j, *waiting, *disabled); };
    f.scene.Destroy(doomed);
    // The Destroyed callback runs at the end of this frame, so what it starts is due in the next
    // one. Clearing the journal in between leaves just that frame to check.
    f.Frames();
    j.clear();
    f.Frames();
    const Journal started = Only(j, "FirstFrame");
    // Three cases share the label "late", including the disabled component on the holder. Where a
    // component is added to the holder, the disabled one must stay silent, so a single entry is
    // still expected.
    const std::string expected = std::string(c.name) == "an object activated" ? "inactive.FirstFrame" : "late.FirstFrame";
    EXPECT_EQ(started, (Journal{expected})) << c.name;
  }
}

TEST(Lifecycle, DelayedDestroyIsNotCancelledByDeactivation) {
  EngineFixture f;
  GameObject* o = f.scene.CreateObject("o");
  Ref<GameObject> ref(o);
  f.scene.Destroy(o, 0.5);
  o->SetActive(false);
  f.Frames(29);  // 29/60 s < 0.5 s
  EXPECT_TRUE(ref);
  // The thirtieth frame brings the time to 30/60 s = 0.5 s, so the delay runs out and the object
  // is freed at the end of this frame, even though it was inactive all along.
  f.Frames(1);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, AddingToActiveObjectCreatesAndEnablesAtOnce) {
  Journal j;
  EngineFixture f;
  GameObject* o = f.scene.CreateObject("o");
  o->AddComponent<Recorder>(j, "r");
  EXPECT_EQ(j, (Journal{"r.Created", "r.Enabled"}));
}

TEST(Lifecycle, DestroyInCreatedStopsLaterComponentsOfTheObject) {
  // The singleton rule: a manager that loses the claim destroys its whole object.
  Journal j;
  EngineFixture f;
  Template t{"manager", [&j](GameObject& root) {
    auto* r = root.AddComponent<Recorder>(j, "first");
    // Setting the hook after AddComponent works because Instantiate holds Created back until the
    // builder returns. On a plain active object Created would already have run.
    r->onCreated = [](Recorder& self) { self.GetScene().Destroy(&self.GetGameObject()); };
    root.AddComponent<Recorder>(j, "second");
  }};
  Ref<GameObject> ref(f.scene.Instantiate(t));
  // The first component gets no Enabled either: marking the object stops the sequence right after
  // the callback that did it.
  EXPECT_EQ(j, (Journal{"first.Created"}));
  f.Frames();
  EXPECT_FALSE(ref);
  EXPECT_EQ(Only(j, "Destroyed"), (Journal{"first.Destroyed"})) << "only created components hear of it";
}

TEST(Lifecycle, FindsSeeOnlyActiveObjectsInPreOrder) {
  Journal j;
  EngineFixture f;
  GameObject* a = f.scene.CreateObject("Player");
  GameObject* b = f.scene.CreateObject("Player");
  a->AddComponent<Recorder>(j, "a");
  b->AddComponent<Recorder>(j, "b");
  EXPECT_EQ(f.scene.Find("Player"), a);
  a->SetActive(false);
  // Both objects carry the same name, so deactivating the first makes the search go on to the
  // second instead of giving up.
  EXPECT_EQ(f.scene.Find("Player"), b);
  EXPECT_EQ(f.scene.FindObjectOfType<Recorder>()->GetGameObject().Name(), "Player");
  EXPECT_EQ(f.scene.FindObjectsOfType<Recorder>().size(), 1u);
  // Passing true counts inactive objects too: two Recorders instead of one.
  EXPECT_EQ(f.scene.FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(f.scene.Find("nobody"), nullptr);
}

TEST(Lifecycle, LookupsOnObjectChildrenAndAncestors) {
  Journal j;
  EngineFixture f;
  GameObject* root = f.scene.CreateObject("root");
  GameObject* mid = f.scene.CreateObject("mid", root);
  GameObject* leaf = f.scene.CreateObject("leaf", mid);
  auto* r = mid->AddComponent<Recorder>(j, "mid");
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
  // GetComponent looks at the object alone; the Recorder sits one level down on mid. An index past
  // the last child gives null as well.
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->GetChild(0), mid);
  EXPECT_EQ(root->GetChild(1), nullptr);
  mid->SetActive(false);
  // With mid inactive the child search finds nothing unless inactive objects are asked for, as in
  // the next line.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
}

namespace {

// A component that defines one per-frame callback, and one that adds another on top of it.
struct FrameCounter : Component {
  int frames = 0;
  int firstFrames = 0;
  void FirstFrame() override { ++firstFrames; }
  void EachFrame() override { ++frames; }
};
// Inherits EachFrame and adds EachStep, so the engine has to reach it in both phases, though its
// own class body defines only one of them.
struct FrameAndStepCounter : FrameCounter {
  int steps = 0;
  void EachStep() override { ++steps; }
};

}  // namespace

TEST(Lifecycle, EachPhaseReachesTheComponentsWhoseClassDefinesIt) {
  EngineFixture f;
  auto* framesOnly = f.scene.CreateObject("frames")->AddComponent<FrameCounter>();
  auto* both = f.scene.CreateObject("both")->AddComponent<FrameAndStepCounter>();
  // A 1/50 s frame runs exactly one 0.02 s step.
  for (int i = 0; i < 10; ++i) f.engine.RunFrame(0.02);
  EXPECT_EQ(framesOnly->frames, 10);
  EXPECT_EQ(both->frames, 10);
  EXPECT_EQ(both->steps, 10) << "the derived class's step";

  // After frames in which nothing new came, what comes later still starts: a component moved
  // from an inactive parent under an active one, and a component enabled again.
  GameObject* shelf = f.scene.CreateObject("shelf");
  shelf->SetActive(false);
  GameObject* item = f.scene.CreateObject("item", shelf);
  auto* moved = item->AddComponent<FrameCounter>();
  for (int i = 0; i < 5; ++i) f.engine.RunFrame(0.02);
  // Five frames pass with the item under an inactive shelf, so it has not started when it is
  // moved.
  EXPECT_EQ(moved->firstFrames, 0);
  item->SetParent(&framesOnly->GetGameObject(), true);
  both->SetEnabled(false);
  f.Frames(3);
  both->SetEnabled(true);
  for (int i = 0; i < 2; ++i) f.engine.RunFrame(0.02);
  EXPECT_EQ(moved->firstFrames, 1);
  // 3 frames with the other component disabled plus 2 after it came back make 5; the frames spent
  // on the shelf do not count.
  EXPECT_EQ(moved->frames, 5);
  EXPECT_EQ(both->firstFrames, 1);
  // 10 frames at the start, 5 while the item sat on the shelf and 2 after being enabled again. The
  // 3 disabled frames are missing, and FirstFrame is not repeated.
  EXPECT_EQ(both->frames, 10 + 5 + 2);
}
