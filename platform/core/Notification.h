#pragma once
#include <functional>
#include <source_location>
#include <utility>
#include <vector>

#include "platform/core/NotificationBase.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace engine {

// A class-wide notification: (weak owner, handler) pairs. It starts with one empty handler, so
// raising it never needs a subscriber; it raises from a snapshot and skips handlers whose owner
// is gone. It outlives scene loads, so subscribers remove themselves.
template <class... Args>
class Notification : public NotificationBase {
 public:
  using Handler = std::function<void(Args...)>;
  using Key = uint64_t;

  // `where` defaults to the definition's own place, the name leak reports give it.
  Notification(std::source_location where = std::source_location::current()) : NotificationBase(where) {}

  // Adds a handler; the key removes exactly that handler again.
  Key Subscribe(Object* owner, Handler handler) {
    const Key key = nextKey_++;
    entries_.push_back({Ref<Object>(owner), owner != nullptr, key, std::move(handler)});
    return key;
  }
  void Unsubscribe(Key key) {
    std::erase_if(entries_, [key](const Entry& e) { return e.key == key; });
  }
  // Removes every handler of an owner.
  void UnsubscribeOwner(const Object* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.hasOwner && e.owner.Get() == owner; });
  }
  void Raise(Args... args) {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.hasOwner && !e.owner) continue;
      if (e.handler) e.handler(args...);
    }
  }
  // Handlers whose owner still exists, the empty one excluded (for leak checks).
  size_t LiveHandlers() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.hasOwner && static_cast<bool>(e.owner);
    return n;
  }
  size_t HandlerCount() const override { return entries_.size(); }
  // Drops entries whose owner is gone (they would be skipped anyway).
  void Prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.hasOwner && !e.owner; });
  }

 private:
  struct Entry {
    Ref<Object> owner;
    bool hasOwner;
    Key key;
    Handler handler;
  };
  std::vector<Entry> entries_{Entry{Ref<Object>(), false, 0, Handler()}};
  Key nextKey_ = 1;
};

}  // namespace engine
