#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/core/Notification.h"

namespace engine {

class Engine;

// The publisher's analytics SDK, as the game sees it. It starts uninitialised and is
// initialised once per process, at the end of the frame in which the game scene is first
// active; until then every report is ignored. Each report is one JSON line in the record
// (analytics.jsonl in the data folder), without wall-clock time, so two runs of one race write
// the same record.
class Analytics {
 public:
  // Raised once, when the SDK is initialised; a handler added later is not called for it.
  static inline Notification<> Initialized;

  static bool IsInitialized();
  // Initialises with a record file, or with none (reports are then kept in memory only), and
  // raises Initialized. Once per process: a later call changes nothing, warns and gives false.
  static bool Initialize(std::optional<std::filesystem::path> recordFile);
  // The same, quietly doing nothing when already initialised.
  static bool InitializeOnce(std::optional<std::filesystem::path> recordFile);
  // Initialises at the end of the first frame (after everything else the frame runs) in which
  // the named scene is the active one. Returns the hook's id; the hook removes itself.
  static int InitializeWhenSceneActive(Engine& engine, std::string sceneName,
                                       std::optional<std::filesystem::path> recordFile);

  static void GameplayStarted();
  static void LevelStarted(std::string level);
  static void LevelCompleted();

  // The latest reports since initialisation, oldest first (the most recent kMaxEvents).
  static constexpr size_t kMaxEvents = 1024;
  static const std::vector<AnalyticsEvent>& Events();

  // Back to the state of a fresh process: uninitialised, no record, no events, no handlers.
  static void ResetForTests();

 private:
  static void Report(AnalyticsEvent event);
};

}  // namespace engine
