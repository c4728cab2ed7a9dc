/*
 * Builds a snapshot of what the engine holds alive by asking the scenes, the object registry, the
 * sequences, the notifications and then the added sources. Counters flattens a snapshot into one
 * named list and Find searches that list, so both agree on names. The source list is static and
 * not tied to one engine.
 */
#include "platform/core/Diagnostics.h"

#include <utility>

#include "platform/core/NotificationBase.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

namespace engine {
namespace {

struct NamedSource {
  std::string name;
  Diagnostics::Source source;
};

// Made on first use, so a source may be added even while other static objects are being
// initialised.
std::vector<NamedSource>& Sources() {
  static std::vector<NamedSource> sources;
  return sources;
}

int64_t Count(size_t n) { return static_cast<int64_t>(n); }

}  // namespace

Diagnostics Diagnostics::Take() {
  Diagnostics d;
  const std::vector<Scene*>& scenes = Scene::LiveScenes();
  d.scenes = Count(scenes.size());
  for (Scene* scene : scenes) {
    d.sceneObjects += Count(scene->ObjectCount());
    d.scheduledSequences += Count(scene->Sequences().LiveCount());
    d.delayedDestroys += Count(scene->PendingDelayedDestroys());
  }
  d.engineObjects = Count(registry::LiveCount());
  d.sequenceFrames = Count(Sequence::LiveFrames());
  NotificationBase::ForEachLive([&d](const NotificationBase& n) {
    const int64_t handlers = Count(n.HandlerCount());
    ++d.notifications;
    d.notificationHandlers += handlers;
    const std::string label = n.Label();
    // Two notifications with one label and 2 and 3 handlers give a single entry of 5, while the
    // notification count rises by 2.
    for (DiagnosticCounter& c : d.handlersByNotification) {
      if (c.name == label) {
        c.value += handlers;
        return;
      }
    }
    d.handlersByNotification.push_back({label, handlers});
  });
  for (const NamedSource& s : Sources())
    for (DiagnosticCounter& c : s.source()) d.services.push_back(std::move(c));
  return d;
}

std::vector<DiagnosticCounter> Diagnostics::Counters() const {
  std::vector<DiagnosticCounter> out{
      {"scenes", scenes},
      {"scene objects", sceneObjects},
      {"engine objects", engineObjects},
      {"sequence frames", sequenceFrames},
      {"scheduled sequences", scheduledSequences},
      {"delayed destroys", delayedDestroys},
      {"notifications", notifications},
      {"notification handlers", notificationHandlers},
  };
  for (const DiagnosticCounter& c : handlersByNotification) out.push_back({"handlers of " + c.name, c.value});
  out.insert(out.end(), services.begin(), services.end());
  return out;
}

// Rebuilds the full list on each call and returns the first match; the figure of a single
// notification needs its "handlers of " prefix.
std::optional<int64_t> Diagnostics::Find(const std::string& name) const {
  for (const DiagnosticCounter& c : Counters())
    if (c.name == name) return c.value;
  return std::nullopt;
}

void Diagnostics::AddSource(const std::string& name, Source source) {
  for (const NamedSource& s : Sources())
    if (s.name == name) return;
  Sources().push_back({name, std::move(source)});
}

}  // namespace engine
