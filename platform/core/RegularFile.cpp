#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

std::string KindOf(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "a special file";
}

}  // namespace

std::string NotRegularFile(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return {};
  return KindOf(info.st_mode);
}

std::string NotRegularFileReason(const std::string& what) {
  // A folder has the system's own words, the ones opening it would give.
  if (what == "a folder") return std::system_category().message(EISDIR);
  return "it is " + what + ", not a regular file";
}

int OpenRegularFile(const std::string& path, int flags, std::string& error) {
  // Looked at first for a clear reason; O_NONBLOCK covers a file swapped in after the look.
  if (const std::string what = NotRegularFile(path); !what.empty()) {
    error = NotRegularFileReason(what);
    return -1;
  }
  int fd;
  do fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = std::system_category().message(errno);
    return -1;
  }
  struct stat info;
  const bool looked = ::fstat(fd, &info) == 0;
  if (!looked || !S_ISREG(info.st_mode)) {
    error = NotRegularFileReason(looked ? KindOf(info.st_mode) : "a special file");
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace engine
