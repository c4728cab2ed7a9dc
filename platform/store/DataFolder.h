#pragma once
// Where the game keeps its data: the --data-dir option, else $LIMBRUSH_DATA_DIR, else
// $XDG_DATA_HOME/limbrush when that is an absolute path, else $HOME/.local/share/limbrush.
// The folder is created with its parents.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Environment variables as the resolution sees them; tests pass their own. A variable that is
// set but empty counts as unset.
class Environment {
 public:
  using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

  explicit Environment(Lookup lookup) : lookup_(std::move(lookup)) {}
  // The process's own environment.
  static Environment Process();
  static Environment FromMap(std::map<std::string, std::string> variables);

  std::optional<std::string> Get(const std::string& name) const;

 private:
  Lookup lookup_;
};

struct DataFolderResult {
  enum Kind {
    Ok,          // `path` is a folder that exists (absolute)
    UsageError,  // the folder the user named cannot be a folder: `message` is one line to show,
                 // the program exits with status 2, and nothing was written
    InMemory,    // no usable default folder: `message` is the one warning to give; the game
                 // plays on in memory
  };
  Kind kind = InMemory;
  std::string path;
  std::string message;
};

// `option` is the value of --data-dir when it was given. Creates the folder when it resolves to
// one; logs nothing (the caller shows the usage error, and Storage gives the warning).
DataFolderResult ResolveDataFolder(const std::optional<std::string>& option, const Environment& env);

}  // namespace engine
