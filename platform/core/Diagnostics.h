#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One figure of a snapshot: its name as a report shows it, and its value.
struct DiagnosticCounter {
  std::string name;
  int64_t value = 0;
};

// What the engine holds alive at one moment, for leak checks (the soak, tests). Read-only and
// taken only when asked: the counts are kept where things are made and freed, or summed over the
// live scenes at the time of the snapshot, so a frame pays nothing for them.
//
// Services the core does not know (physics) add their own figures as sources; a source is
// asked at every snapshot, after the core's figures.
struct Diagnostics {
  int64_t scenes = 0;                // live scenes: the active one, one being loaded, scratch ones
  int64_t sceneObjects = 0;          // scene objects of every live scene, marked ones included
  int64_t engineObjects = 0;         // scene objects and components: everything a Ref can name
  int64_t sequenceFrames = 0;        // coroutine frames of timed sequences not yet freed
  int64_t scheduledSequences = 0;    // sequences running or waiting in a scene's scheduler
  int64_t delayedDestroys = 0;       // delayed destroys whose time has not come
  int64_t notifications = 0;         // notifications alive, class-wide and per object
  int64_t notificationHandlers = 0;  // entries they hold, empty ones and gone owners' included
  // Handlers per notification, by where it was defined ("CoinManager.cpp:10"; a member of a class
  // is named after the class's line), in the order the first of each name was made; notifications
  // of one name (members of many objects) add up.
  std::vector<DiagnosticCounter> handlersByNotification;
  // The sources' figures, in the order the sources were added.
  std::vector<DiagnosticCounter> services;

  static Diagnostics Take();

  // Every figure as one list, in a fixed order: the core's, each notification's, the services'.
  // Its names are what Find and reports use.
  std::vector<DiagnosticCounter> Counters() const;
  std::optional<int64_t> Find(const std::string& name) const;

  using Source = std::function<std::vector<DiagnosticCounter>()>;
  // Adds a source of figures under a name; a second source of the same name is ignored, so a
  // service may add its source each time it starts.
  static void AddSource(const std::string& name, Source source);
};

}  // namespace engine
