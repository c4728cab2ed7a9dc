#pragma once
#include <cstddef>
#include <functional>
#include <source_location>
#include <string>

namespace engine {

// What every class-wide notification has in common, whatever its arguments: a place in the
// process-wide list of live notifications, so a leak check can count the handlers they hold.
// Notifications outlive scene loads, so a subscriber that never removes itself leaves its entry
// behind for good; the list is how such growth shows. It costs nothing per raise: a notification
// joins when it is made and leaves when it goes.
class NotificationBase {
 public:
  // Every entry held, the empty handler and those of owners that are gone included.
  virtual size_t HandlerCount() const = 0;
  // Where the notification was defined, as "CoinManager.cpp:10": the name it has in leak reports.
  std::string Label() const;

  // Visits every live notification, in the order they were made. The visitor must not make or
  // free notifications.
  static void ForEachLive(const std::function<void(const NotificationBase&)>& visit);

 protected:
  explicit NotificationBase(std::source_location where);
  // A copy (a raise's snapshot) is a notification of its own, named after its original; an
  // assignment copies handlers, never the name or the place in the list.
  NotificationBase(const NotificationBase& other);
  NotificationBase& operator=(const NotificationBase&) { return *this; }
  virtual ~NotificationBase();

 private:
  std::source_location where_;
};

}  // namespace engine
