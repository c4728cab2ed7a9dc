#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Sequence.h"

namespace engine {

class Component;
class Time;

struct SequenceRecord {
  enum class State { Running, Waiting, Done, Stopped };
  Component* owner;  // valid while the record lives: owners stop their sequences when they go
  uint64_t id;
  Sequence::Handle handle;
  State state = State::Running;
  double dueTime = 0;
  uint64_t beginFrame = 0;
  uint64_t waitSerial = 0;
  SequenceScheduler* scheduler = nullptr;
};

// The timed sequences of one scene. Due waits resume in step 6 of the frame, in order of due
// time and then of when they began waiting; a scene load drops them all.
class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time_(time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Registers the sequence with its owner and runs it up to its first wait.
  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(const SequenceHandle& handle);
  void StopAllOf(const Component* owner);
  bool IsRunning(const SequenceHandle& handle) const;
  // Resumes every wait that is due on this frame.
  void RunDue();
  size_t LiveCount() const;

  // Called by the awaiters.
  void Suspend(SequenceRecord& record, double seconds, bool nextFrame);

 private:
  SequenceRecord* Find(uint64_t id) const;
  void Resume(SequenceRecord& record);
  void FreeFinished();

  const Time& time_;
  std::vector<std::unique_ptr<SequenceRecord>> records_;
  uint64_t nextId_ = 1;
  uint64_t nextWaitSerial_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
