#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "tests/soak/LoadSnapshot.h"

namespace engine {
class Engine;
}

namespace soak {

// Takes a diagnostics snapshot at every scene load the scene manager applies, and hands it on.
// It watches from a scene-load hook that runs after the scene manager's own, so it sees each
// load in the frame that applies it, before the new scene's first frames. A load at once
// (LoadSceneNow, outside the frame loop) counts at the start of the next frame, where its scene
// is in the same state; loads before the probe began are not seen. The hook stays until the
// probe goes.
class LoadProbe {
 public:
  using Handler = std::function<void(const LoadSnapshot&)>;

  LoadProbe(engine::Engine& engine, Handler handler);
  ~LoadProbe();
  LoadProbe(const LoadProbe&) = delete;
  LoadProbe& operator=(const LoadProbe&) = delete;

  // Since the probe began, as the snapshots count them.
  double GameSeconds() const;
  double WallSeconds() const;

 private:
  void AfterSceneLoad();

  engine::Engine& engine_;
  Handler handler_;
  int hook_ = 0;
  uint64_t loadsSeen_ = 0;
  std::map<std::string, int64_t> visits_;
  double startGameTime_ = 0.0;
  std::chrono::steady_clock::time_point startWall_;
};

}  // namespace soak
