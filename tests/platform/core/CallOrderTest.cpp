// The call order is kept up to date in place for the common changes (objects and components
// that land at the end of the pre-order, destructions) and rebuilt for the rest. Whatever the
// path, every phase must call exactly the live components in pre-order, component order within
// an object: each step below changes the tree one way and compares what the phases called with
// a fresh walk of the tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "tests/platform/core/Recorder.h"

using namespace engine;
using namespace coretest;

namespace {

// Defines every phase and says which ran.
class Calls : public Component {
 public:
  // The journal is held by reference, so it has to outlive the component. The tests declare the
  // Journal before the EngineFixture, so it is destroyed after the engine and its components.
  Calls(Journal& journal, std::string name) : label(std::move(name)), journal_(journal) {}
  void EachFrame() override { journal_.push_back("frame " + label); }
  void EachStep() override { journal_.push_back("step " + label); }
  void AfterFrame() override { journal_.push_back("after " + label); }
  std::string label;

 private:
  Journal& journal_;
};

// Defines the frame alone: the step and after-frame lists must leave it out.
class FrameOnly : public Component {
 public:
  FrameOnly(Journal& journal, std::string name) : label(std::move(name)), journal_(journal) {}
  void EachFrame() override { journal_.push_back("frame " + label); }
  std::string label;

 private:
  Journal& journal_;
};

// Recomputes from the live tree what one phase should call. An inactive or marked object ends the
// walk for its whole subtree. Whether a component is enabled is not looked at, which is enough
// here because no step disables one; a new step that does needs that test added.
void Walk(const GameObject& o, const std::string& phase, Journal& out) {
  if (!o.ActiveInHierarchy() || o.IsMarkedForDestroy()) return;
  for (const Component* c : o.GetComponents<Component>()) {
    if (const auto* calls = dynamic_cast<const Calls*>(c)) out.push_back(phase + " " + calls->label);
    // A FrameOnly is expected in the frame phase alone, so a step or after-frame list that calls
    // it shows up as a mismatch.
    if (const auto* frameOnly = dynamic_cast<const FrameOnly*>(c); frameOnly && phase == "frame")
      out.push_back(phase + " " + frameOnly->label);
  }
  // Children come after the object's own components and depth first, which is what makes the
  // result pre-order.
  for (const GameObject* child : o.Children()) Walk(*child, phase, out);
}

Journal Expected(const Scene& scene, const std::string& phase) {
  Journal out;
  for (const GameObject* root : scene.Roots()) Walk(*root, phase, out);
  return out;
}

// The match is anchored at position 0 and includes the space, so a label that contains a phase
// name does not count: "frame r2c-frame" belongs to "frame" because of its first word, not its
// ending.
Journal OnlyPhase(const Journal& j, const std::string& phase) {
  Journal out;
  for (const std::string& e : j)
    if (e.rfind(phase + " ", 0) == 0) out.push_back(e);
  return out;
}

struct Change {
  const char* what;
  std::function<void(Scene&, Journal&)> apply;
};

// Steps look objects up afresh by name, since the steps share no pointers and earlier ones may
// have destroyed or moved things. The first match in pre-order wins, so names in the table must
// stay unique among live objects.
GameObject* Named(Scene& scene, const char* name) {
  for (GameObject* o : scene.PreOrder())
    if (o->Name() == name) return o;
  ADD_FAILURE() << "no object " << name;
  return nullptr;
}

}  // namespace

// The steps are cumulative: each one works on the tree its predecessors left, so reordering or
// removing one changes what the later ones test.
TEST(CallOrder, EveryPathOfChangeCallsTheTreeInPreOrder) {
  const Change changes[] = {
      {"a first root", [](Scene& s, Journal& j) { s.CreateObject("r1")->AddComponent<Calls>(j, "r1"); }},
      {"a second root", [](Scene& s, Journal& j) { s.CreateObject("r2")->AddComponent<Calls>(j, "r2"); }},
      {"a child of the last object", [](Scene& s, Journal& j) {
         s.CreateObject("r2c", Named(s, "r2"))->AddComponent<Calls>(j, "r2c");
       }},
      {"a second component on the last object, frame only", [](Scene& s, Journal& j) {
         Named(s, "r2c")->AddComponent<FrameOnly>(j, "r2c-frame");
       }},
      {"a child of the first root, before the second", [](Scene& s, Journal& j) {
         // r1c belongs between r1 and r2 although it is the newest object, so appending it would
         // give the wrong order r1, r2, r2c, r1c.
         s.CreateObject("r1c", Named(s, "r1"))->AddComponent<Calls>(j, "r1c");
       }},
      {"a component on an early object", [](Scene& s, Journal& j) { Named(s, "r1")->AddComponent<Calls>(j, "r1-second"); }},
      {"a template with a nested tree, last", [](Scene& s, Journal& j) {
         // Built in pre-order as t, ta, ta1, tb. The frame phase should call all four, the step
         // and after-frame phases t, ta and tb.
         s.Instantiate(Template{"t", [&j](GameObject& root) {
           root.AddComponent<Calls>(j, "t");
           GameObject* a = root.GetScene().CreateObject("ta", &root);
           a->AddComponent<Calls>(j, "ta");
           root.GetScene().CreateObject("ta1", a)->AddComponent<FrameOnly>(j, "ta1");
           root.GetScene().CreateObject("tb", &root)->AddComponent<Calls>(j, "tb");
         }});
       }},
      {"a template under an early object", [](Scene& s, Journal& j) {
         // u hangs under r1c, in the middle of the order, and goes away with it in the next step.
         s.Instantiate(Template{"u", [&j](GameObject& root) { root.AddComponent<Calls>(j, "u"); }}, Named(s, "r1c"));
       }},
      {"a middle subtree destroyed", [](Scene& s, Journal&) { s.Destroy(Named(s, "r1c")); }},
      {"a lone component destroyed", [](Scene& s, Journal&) {
         s.Destroy(Named(s, "r1")->GetComponents<Calls>().back());
       }},
      {"the last subtree destroyed, then a root made in the same frame", [](Scene& s, Journal& j) {
         // Destroy only marks t, so r3 is added while the doomed subtree is still in the tree.
         // Once the frame ends the order must close up to r1, r2, r2c, r3.
         s.Destroy(Named(s, "t"));
         s.CreateObject("r3")->AddComponent<Calls>(j, "r3");
       }},
      {"a move in the tree", [](Scene& s, Journal&) { Named(s, "r3")->SetParent(Named(s, "r1"), true); }},
      {"a root after the move", [](Scene& s, Journal& j) { s.CreateObject("r4")->AddComponent<Calls>(j, "r4"); }},
      {"a component on the parent of the last object", [](Scene& s, Journal& j) {
         // After the move the order is r1, r3, r2, r2c, r4, so this component has to be called
         // between r1 and r3.
         Named(s, "r1")->AddComponent<FrameOnly>(j, "r1-frame");
       }},
      {"the first root destroyed", [](Scene& s, Journal&) { s.Destroy(Named(s, "r1")); }},
  };
  Journal j;
  EngineFixture f;
  for (const Change& change : changes) {
    change.apply(f.scene, j);
    f.Frames();  // the change lands (destructions at this frame's end), first frames run
    j.clear();
    // The settling frame's entries are cleared first. A 0.02 s frame is used because a 1/60 s
    // frame is shorter than a step and could leave the step phase with nothing to compare.
    f.engine.RunFrame(0.02);  // exactly one step
    for (const char* phase : {"step", "frame", "after"})
      EXPECT_EQ(OnlyPhase(j, phase), Expected(f.scene, phase)) << "after " << change.what << ", phase " << phase;
  }
}

TEST(CallOrder, WhatACallbackAddsWaitsForTheNextPhase) {
  Journal j;
  EngineFixture f;
  auto* spawner = f.scene.CreateObject("spawner")->AddComponent<Recorder>(j, "spawner");
  int spawned = 0;
  // The post-increment lets only the first frame create an object. The Recorder writes its entries
  // in another form, "spawner.EachFrame", so OnlyPhase picks up the Calls component alone.
  spawner->onFrame = [&](Recorder& self) {
    if (spawned++ == 0) self.GetScene().CreateObject("late")->AddComponent<Calls>(j, "late");
  };
  f.Frames();
  EXPECT_EQ(OnlyPhase(j, "frame"), Journal{}) << "made during the frame: no frame call yet";
  j.clear();
  f.Frames();
  EXPECT_EQ(OnlyPhase(j, "frame"), Journal{"frame late"});
}
