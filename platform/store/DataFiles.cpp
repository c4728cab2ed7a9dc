#include "platform/store/DataFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/core/RegularFile.h"

namespace engine {

namespace {

FileResult Failure(int error) { return {false, std::system_category().message(error)}; }

FileResult OpenThenClose(const std::string& path, int flags) {
  // A FIFO at the save file's name would hold the game until something opened its other end.
  std::string error;
  const int fd = OpenRegularFile(path, flags, error);
  if (fd < 0) return {false, error};
  // close() reports a write error that was deferred; on Linux the descriptor is gone either way.
  if (::close(fd) != 0 && errno != EINTR) return Failure(errno);
  return {};
}

}  // namespace

bool DataFiles::Exists(const std::string& path) const {
  if (where_ == Where::InMemory) return memoryFiles_.count(path) != 0;
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

FileResult DataFiles::CreateOrTruncate(const std::string& path) {
  if (where_ == Where::InMemory) {
    if (path.empty()) return Failure(ENOENT);
    memoryFiles_.insert(path);
    return {};
  }
  return OpenThenClose(path, O_WRONLY | O_CREAT | O_TRUNC);
}

FileResult DataFiles::OpenAndClose(const std::string& path) const {
  if (where_ == Where::InMemory) return memoryFiles_.count(path) ? FileResult{} : Failure(ENOENT);
  return OpenThenClose(path, O_RDONLY);
}

FileResult DataFiles::Delete(const std::string& path) {
  if (where_ == Where::InMemory) {
    memoryFiles_.erase(path);
    return {};
  }
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(errno);
  return {};
}

bool DataFiles::FailureIsNews(const std::string& path) { return failing_.insert(path).second; }

bool DataFiles::WorksAgain(const std::string& path) { return failing_.erase(path) != 0; }

}  // namespace engine
