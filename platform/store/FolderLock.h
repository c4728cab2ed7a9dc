#pragma once
// One running game owns a data folder: it holds an exclusive flock on <folder>/limbrush.lock for
// as long as it lives. flock belongs to the open file, so the kernel drops it when the process
// dies, however it dies, and closing some other descriptor of the file never does (unlike fcntl
// locks). The descriptor is close-on-exec, so a program the game starts never inherits it.
#include <string>

namespace engine {

class FolderLock {
 public:
  enum class State {
    Owned,        // this lock holds the folder
    HeldByOther,  // another open lock (another game, or another lock in this process) holds it
    Unavailable,  // the lock file cannot be opened or locked (see Error())
  };

  // Tries once, without waiting.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State GetState() const { return state_; }
  bool Owned() const { return state_ == State::Owned; }
  // The system's description of why the lock is unavailable.
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

}  // namespace engine
