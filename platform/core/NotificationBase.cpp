#include "platform/core/NotificationBase.h"

#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Notifications are static members made before main() and copied by raises that may run on
// another thread (the swipe notification guards its subscribers), so the list has its own lock.
// Made on first use, so it outlives every static notification that joins it.
struct LiveList {
  std::mutex guard;
  std::vector<const NotificationBase*> entries;
};

LiveList& TheList() {
  static LiveList list;
  return list;
}

void Join(const NotificationBase* n) {
  LiveList& list = TheList();
  std::lock_guard lock(list.guard);
  list.entries.push_back(n);
}

}  // namespace

NotificationBase::NotificationBase(std::source_location where) : where_(where) { Join(this); }

NotificationBase::NotificationBase(const NotificationBase& other) : where_(other.where_) { Join(this); }

NotificationBase::~NotificationBase() {
  LiveList& list = TheList();
  std::lock_guard lock(list.guard);
  // Searched from the back: the ones that come and go (snapshots, members) are the newest.
  const auto it = std::find(list.entries.rbegin(), list.entries.rend(), this);
  if (it != list.entries.rend()) list.entries.erase(std::next(it).base());
}

std::string NotificationBase::Label() const {
  // The file's own name only: a build folder's path says nothing and differs between machines.
  std::string_view file = where_.file_name();
  if (const size_t slash = file.find_last_of('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
  return std::string(file) + ":" + std::to_string(where_.line());
}

void NotificationBase::ForEachLive(const std::function<void(const NotificationBase&)>& visit) {
  LiveList& list = TheList();
  std::lock_guard lock(list.guard);
  for (const NotificationBase* n : list.entries) visit(*n);
}

}  // namespace engine
