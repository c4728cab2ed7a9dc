/*
 * Turns engine callbacks into text entries of the form label.Callback, so that a test can compare
 * a whole run with one expected list. Optional hooks let a test act from inside a callback, and
 * the fixture supplies an engine with one empty scene.
 */
#pragma once
// A component that writes every callback it gets into a shared journal, for order tests.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace coretest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
 public:
  // The journal is only referenced, so tests declare it before the engine, which is then torn down
  // first.
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  // A hook runs after its entry is written, so entries it causes come later in the journal. Empty
  // ones are skipped.
  std::function<void(Recorder&)> onCreated, onFrame, onStep, onFirstFrame, onDestroyed, onDisabled;

  void Created() override { Log("Created"); if (onCreated) onCreated(*this); }
  void Enabled() override { Log("Enabled"); }
  void FirstFrame() override { Log("FirstFrame"); if (onFirstFrame) onFirstFrame(*this); }
  void EachFrame() override { Log("EachFrame"); if (onFrame) onFrame(*this); }
  void EachStep() override { Log("EachStep"); if (onStep) onStep(*this); }
  void AfterFrame() override { Log("AfterFrame"); }
  void Disabled() override { Log("Disabled"); if (onDisabled) onDisabled(*this); }
  void Destroyed() override { Log("Destroyed"); if (onDestroyed) onDestroyed(*this); }

  void Log(const std::string& what) { journal_.push_back(label_ + "." + what); }

 private:
  Journal& journal_;
  std::string label_;
};

// Only the entries of one callback kind, in order.
inline Journal Only(const Journal& j, const std::string& what) {
  // An entry matches if it ends in a dot and the full name: "a.EachFrame" has 11 characters and
  // the name 9, so the dot must be at index 1. Asking for "Frame" therefore finds nothing. The
  // size check keeps that index from going below zero.
  Journal out;
  for (const auto& e : j)
    if (e.size() > what.size() && e.compare(e.size() - what.size(), what.size(), what) == 0 &&
        e[e.size() - what.size() - 1] == '.')
      out.push_back(e);
  return out;
}

struct EngineFixture {
  engine::Engine engine{1};
  engine::Scene& scene = engine.ReplaceScene("test", 0);
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
};

}  // namespace coretest
