/*
 * Runs coroutines as timed sequences. Start takes the frame out of a Sequence, ties it to a record
 * through the promise and resumes it; a co_await in the body then reaches an awaiter, which finds
 * that record and has Suspend note when the wait ends. RunDue, called once time has moved on,
 * resumes the waits that are due. Stopping only marks a record, and FreeFinished later destroys
 * marked or finished frames, since a frame may not be destroyed while its own code runs.
 */
#include "platform/core/Sequence.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/core/Time.h"

namespace engine {
namespace {

// Shared by all schedulers, so an id is not repeated between scenes; starts at 1 because 0 marks
// an empty handle.
uint64_t gNextSequenceId = 1;
// Coroutines run on the main thread only, like the scene that owns them.
size_t gLiveFrames = 0;

// The handle must belong to a Sequence coroutine that Start has registered: the cast is unchecked,
// and record is null before that.
SequenceRecord* RecordOf(std::coroutine_handle<> h) {
  return Sequence::Handle::from_address(h.address()).promise().record;
}

}  // namespace

void WaitSecondsAwaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
  SequenceRecord* r = RecordOf(h);
  r->scheduler->Suspend(*r, seconds, false);
}

void NextFrameAwaiter::await_suspend(std::coroutine_handle<> h) const noexcept {
  SequenceRecord* r = RecordOf(h);
  r->scheduler->Suspend(*r, 0.0, true);
}

Sequence::promise_type::promise_type() { ++gLiveFrames; }

Sequence::promise_type::~promise_type() { --gLiveFrames; }

size_t Sequence::LiveFrames() { return gLiveFrames; }

// Rethrows to learn the exception's type. The coroutine then goes to its final suspend, so Resume
// sees it done and a failed sequence ends like a finished one.
void Sequence::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    LogError("a timed sequence failed: {}", e.what());
  } catch (...) {
    LogError("a timed sequence failed");
  }
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  // An empty or already released Sequence gives an empty handle.
  if (!h) return {};
  auto record = std::make_unique<SequenceRecord>();
  record->owner = &owner;
  record->id = gNextSequenceId++;
  record->handle = h;
  record->scheduler = this;
  h.promise().record = record.get();
  SequenceRecord& r = *record;
  records_.push_back(std::move(record));
  // Built before Resume, because a sequence that ends without waiting may have its record freed in
  // there.
  const SequenceHandle handle{owner.Slot(), owner.Generation(), r.id};
  Resume(r);
  return handle;
}

SequenceRecord* SequenceScheduler::Find(uint64_t id) const {
  for (const auto& r : records_)
    if (r->id == id) return r.get();
  return nullptr;
}

void SequenceScheduler::Stop(const SequenceHandle& handle) {
  if (!handle) return;
  SequenceRecord* r = Find(handle.id);
  if (!r || r->owner->Slot() != handle.ownerSlot || r->owner->Generation() != handle.ownerGeneration) return;
  if (r->state == SequenceRecord::State::Done) return;
  // If the sequence is stopping itself, its frame lives on until the outermost Resume returns.
  r->state = SequenceRecord::State::Stopped;
  FreeFinished();
}

void SequenceScheduler::StopAllOf(const Component* owner) {
  bool any = false;
  for (auto& r : records_) {
    if (r->owner == owner && r->state != SequenceRecord::State::Done) {
      r->state = SequenceRecord::State::Stopped;
      any = true;
    }
  }
  if (any) FreeFinished();
}

bool SequenceScheduler::IsRunning(const SequenceHandle& handle) const {
  const SequenceRecord* r = handle ? Find(handle.id) : nullptr;
  return r && (r->state == SequenceRecord::State::Running || r->state == SequenceRecord::State::Waiting);
}

size_t SequenceScheduler::LiveCount() const {
  size_t n = 0;
  for (const auto& r : records_)
    n += r->state == SequenceRecord::State::Running || r->state == SequenceRecord::State::Waiting;
  return n;
}

void SequenceScheduler::Suspend(SequenceRecord& r, double seconds, bool nextFrame) {
  // A sequence stopped while its step ran suspends here for good.
  if (r.state == SequenceRecord::State::Stopped) return;
  r.state = SequenceRecord::State::Waiting;
  // A next-frame wait is due at once by time; the beginFrame check in RunDue is what holds it
  // back.
  r.dueTime = time_.Now() + (nextFrame ? 0.0 : seconds);
  r.beginFrame = time_.FrameCount();
  r.waitSerial = nextWaitSerial_++;
}

void SequenceScheduler::Resume(SequenceRecord& r) {
  r.state = SequenceRecord::State::Running;
  // A step may start another sequence and so nest. The depth keeps FreeFinished from freeing
  // anything meanwhile, so r is still valid after resume.
  ++resumeDepth_;
  r.handle.resume();
  --resumeDepth_;
  if (r.handle.done()) r.state = SequenceRecord::State::Done;
  // May free r, so nothing may touch it after this.
  FreeFinished();
}

void SequenceScheduler::RunDue() {
  const double now = time_.Now();
  const uint64_t frame = time_.FrameCount();
  std::vector<SequenceRecord*> due;
  for (auto& r : records_) {
    // A wait begun on this frame is left for a later one, even with zero seconds. The tolerance
    // absorbs rounding: a wait due at 3.0 resumes at 2.9999995.
    if (r->state == SequenceRecord::State::Waiting && r->beginFrame < frame && now + Time::kTolerance >= r->dueTime)
      due.push_back(r.get());
  }
  std::sort(due.begin(), due.end(), [](const SequenceRecord* a, const SequenceRecord* b) {
    if (a->dueTime != b->dueTime) return a->dueTime < b->dueTime;
    return a->waitSerial < b->waitSerial;
  });
  // Ids rather than pointers, since each Resume can free records.
  std::vector<uint64_t> ids;
  ids.reserve(due.size());
  for (auto* r : due) ids.push_back(r->id);
  for (uint64_t id : ids) {
    // An earlier step may have stopped or freed this one.
    SequenceRecord* r = Find(id);
    if (!r || r->state != SequenceRecord::State::Waiting) continue;
    if (!r->owner->CanOwnSequences()) {
      r->state = SequenceRecord::State::Stopped;
      continue;
    }
    Resume(*r);
  }
  FreeFinished();
}

void SequenceScheduler::FreeFinished() {
  // Frames are freed only after the outermost resume has returned.
  if (resumeDepth_ > 0) return;
  // The handle does not own the frame, so it is destroyed here, before erase drops the record.
  auto it = std::remove_if(records_.begin(), records_.end(), [](const std::unique_ptr<SequenceRecord>& r) {
    if (r->state != SequenceRecord::State::Done && r->state != SequenceRecord::State::Stopped) return false;
    r->handle.destroy();
    return true;
  });
  records_.erase(it, records_.end());
}

}  // namespace engine
