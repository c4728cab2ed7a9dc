/*
 * Holds the SDK's process-wide state and turns reports into recorded events. Initialisation comes
 * from a direct call or from a frame hook that waits for a named scene. The public reports all
 * pass through Report, which drops them until then and afterwards sends each to the log, to the
 * file if there is one, and to memory.
 */
#include "platform/analytics/Analytics.h"

#include <climits>
#include <memory>

#include "platform/analytics/AnalyticsFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// The SDK's state lives for the process, like the SDK it stands for.
struct AnalyticsState {
  bool initialized = false;
  std::unique_ptr<AnalyticsFile> file;
  std::vector<AnalyticsEvent> events;
};

AnalyticsState& State() {
  static AnalyticsState state;
  return state;
}

}  // namespace

bool Analytics::IsInitialized() { return State().initialized; }

bool Analytics::Initialize(std::optional<std::filesystem::path> recordFile) {
  AnalyticsState& s = State();
  if (s.initialized) {
    LogWarning("the analytics SDK is already initialised; the second initialisation is ignored");
    return false;
  }
  // Set before the raise below, so a handler may already report, and one that initialises again is
  // turned away instead of recursing.
  s.initialized = true;
  if (recordFile) s.file = std::make_unique<AnalyticsFile>(*recordFile);
  LogDebug("analytics initialised");
  Initialized.Raise();
  return true;
}

bool Analytics::InitializeOnce(std::optional<std::filesystem::path> recordFile) {
  if (IsInitialized()) return false;
  return Initialize(std::move(recordFile));
}

int Analytics::InitializeWhenSceneActive(Engine& engine, std::string sceneName,
                                         std::optional<std::filesystem::path> recordFile) {
  // The hook needs its own id to remove itself, but the id exists only once AddHook returns; the
  // shared integer lets the lambda see the value assigned later.
  auto id = std::make_shared<int>(0);
  // The last hook of the frame's last phase: the end of the frame, whether or not it renders.
  *id = engine.AddHook(
      FramePhase::Render,
      [id, sceneName = std::move(sceneName), recordFile = std::move(recordFile)] {
        Engine& e = Engine::Get();
        const Scene* scene = e.ActiveScene();
        if (!scene || scene->Name() != sceneName) return;
        // The quiet form, since a direct call may have come first; the hook is removed either way.
        InitializeOnce(recordFile);
        e.RemoveHook(*id);
      },
      INT_MAX);
  return *id;
}

void Analytics::GameplayStarted() { Report({"GameplayStarted", std::nullopt}); }

void Analytics::LevelStarted(std::string level) { Report({"LevelStarted", std::move(level)}); }

void Analytics::LevelCompleted() { Report({"LevelCompleted", std::nullopt}); }

const std::vector<AnalyticsEvent>& Analytics::Events() { return State().events; }

void Analytics::Report(AnalyticsEvent event) {
  AnalyticsState& s = State();
  if (!s.initialized) return;
  const std::string line = event.JsonLine();
  LogDebug("analytics {}", line);
  if (s.file) s.file->Append(line);
  // At 1024 events the oldest goes before the new one is added, so the count never passes the
  // limit.
  if (s.events.size() >= kMaxEvents) s.events.erase(s.events.begin());
  s.events.push_back(std::move(event));
}

void Analytics::ResetForTests() {
  AnalyticsState& s = State();
  s.initialized = false;
  s.file.reset();
  s.events.clear();
  Initialized = Notification<>();
}

}  // namespace engine
