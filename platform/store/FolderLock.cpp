#include "platform/store/FolderLock.h"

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

}  // namespace

FolderLock::FolderLock(const std::string& folder)
    : path_((std::filesystem::path(folder) / "limbrush.lock").string()) {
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
