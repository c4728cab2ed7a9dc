#include "platform/store/FolderLock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/core/RegularFile.h"

namespace engine {

namespace {

std::string ErrorText(int error) { return std::system_category().message(error); }

int OpenLockFile(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  while (fd < 0 && errno == EINTR);
  // flock needs no write access: a lock file left in a folder we may no longer write still serves.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    const int writeError = errno;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) errno = writeError;
  }
  return fd;
}

#ifdef __EMSCRIPTEN__
// In a web page the page holds the lock: a Web Lock taken before the game started (see
// store/web/browser-store.js). 0 owned, 1 held by another tab, 2 no lock or no lasting storage.
int PageLockState() {
  return EM_ASM_INT({
    var store = Module['LimbRushStore'];
    if (!store) return 2;
    if (store.lock === 'held') return 1;
    return store.lock === 'owned' && store.persisted ? 0 : 2;
  });
}
#endif

}  // namespace

FolderLock::FolderLock(const std::string& folder)
    : path_((std::filesystem::path(folder) / "limbrush.lock").string()) {
#ifdef __EMSCRIPTEN__
  switch (PageLockState()) {
    case 0: state_ = State::Owned; break;
    case 1: state_ = State::HeldByOther; error_ = "another tab holds the data folder's Web Lock"; break;
    default: error_ = "the browser keeps no lasting storage for this page (or has no Web Locks)"; break;
  }
  return;
#endif
  // A FIFO or a folder at the lock's name cannot hold a lock of ours; O_NONBLOCK keeps a FIFO
  // that turns up after the look from holding the game.
  if (const std::string what = NotRegularFile(path_); !what.empty()) {
    error_ = NotRegularFileReason(what);
    return;
  }
  fd_ = OpenLockFile(path_);
  if (fd_ < 0) {
    error_ = ErrorText(errno);
    return;
  }
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::Owned;
    return;
  }
  const int error = errno;
  state_ = error == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
  error_ = ErrorText(error);
  ::close(fd_);
  fd_ = -1;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
