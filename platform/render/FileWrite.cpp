#include "platform/render/FileWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::string Reason(const std::string& path, int error) { return "cannot write " + path + ": " + std::strerror(error); }

// A reader that went away is an error to report, not a signal that ends the game.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved_);
  }
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &saved_, nullptr); }

 private:
  struct sigaction saved_ {};
};

// Every byte, through short writes and interruptions; the errno of the failure, else 0.
int WriteAll(int fd, const void* data, size_t size) {
  PipeSignalIgnored noSigpipe;
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

// A close that fails (NFS, a full disk noticed late) means the bytes may not be there.
int Close(int fd) { return ::close(fd) == 0 || errno == EINTR ? 0 : errno; }

bool WriteStraight(const std::string& path, const void* data, size_t size, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = Reason(path, errno);
    return false;
  }
  int failed = WriteAll(fd, data, size);
  const int closed = Close(fd);
  if (!failed) failed = closed;
  if (failed && error) *error = Reason(path, failed);
  return failed == 0;
}

bool WriteAndRename(const std::string& path, const std::string& target, mode_t mode, const void* data, size_t size,
                    std::string* error) {
  namespace fs = std::filesystem;
  const fs::path finalPath(target);
  std::string temp = (finalPath.parent_path() / ("." + finalPath.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (error) *error = Reason(path, errno);
    return false;
  }
  int failed = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (!failed) failed = WriteAll(fd, data, size);
  const int closed = Close(fd);
  if (!failed) failed = closed;
  if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) failed = errno;
  if (failed) {
    ::unlink(temp.c_str());
    if (error) *error = Reason(path, failed);
    return false;
  }
  return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, const void* data, size_t size, std::string* error) {
  if (path.empty()) {
    if (error) *error = "no file was named";
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      if (error) *error = Reason(path, EISDIR);
      return false;
    }
    if (!S_ISREG(st.st_mode)) return WriteStraight(path, data, size, error);
    // A link to a regular file: replace the file it points at and keep the link.
    std::error_code ec;
    const std::string target = std::filesystem::canonical(path, ec).string();
    if (ec) {
      if (error) *error = Reason(path, ec.value());
      return false;
    }
    return WriteAndRename(path, target, st.st_mode & 07777, data, size, error);
  }
  if (errno != ENOENT) {
    if (error) *error = Reason(path, errno);
    return false;
  }
  struct stat link {};
  if (::lstat(path.c_str(), &link) == 0) {
    // A link to nothing: where it points is not ours to guess.
    if (error) *error = Reason(path, ENOENT);
    return false;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return WriteAndRename(path, path, 0666 & ~mask, data, size, error);
}

}  // namespace engine
