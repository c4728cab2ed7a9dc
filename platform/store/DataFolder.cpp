#include "platform/store/DataFolder.h"

#include <spdlog/fmt/fmt.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef __linux__
#include <linux/magic.h>
#endif

namespace engine {

namespace fs = std::filesystem;

Environment Environment::Process() {
  return Environment([](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  });
}

Environment Environment::FromMap(std::map<std::string, std::string> variables) {
  return Environment([variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  });
}

std::optional<std::string> Environment::Get(const std::string& name) const {
  std::optional<std::string> value = lookup_ ? lookup_(name) : std::nullopt;
  if (value && value->empty()) return std::nullopt;
  return value;
}

namespace {

// True for the kernel's own filesystems (/proc, /sys): nobody makes folders in them.
// A web page's file system has neither.
bool OnKernelFilesystem([[maybe_unused]] const fs::path& folder) {
#ifdef __linux__
  struct statfs info;
  if (::statfs(folder.c_str(), &info) != 0) return false;
  return info.f_type == PROC_SUPER_MAGIC || info.f_type == SYSFS_MAGIC;
#else
  return false;
#endif
}

// A name in the path longer than the folder it would go in allows. The system says so only
// once it reaches that name, and every folder before it would have been made by then.
bool HasTooLongName(const fs::path& folder, const fs::path& existing) {
  long limit = ::pathconf(existing.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  if (folder.native().size() >= PATH_MAX) return true;
  for (const fs::path& name : folder)
    if (static_cast<long>(name.native().size()) > limit) return true;
  return false;
}

// Why a folder can never be made at `folder`, or nothing when it might be: something other than
// a folder stands on the way, a link loops, a name is too long, or the nearest folder that exists
// belongs to the kernel.
std::optional<std::string> NeverAFolder(const fs::path& folder) {
  for (fs::path p = folder; !p.empty(); p = p.parent_path()) {
    std::error_code ec;
    const fs::file_status status = fs::status(p, ec);
    if (status.type() == fs::file_type::not_found) {
      if (p == p.parent_path()) break;
      continue;
    }
    if (status.type() == fs::file_type::directory) {
      if (HasTooLongName(folder, p)) return "a name in it is longer than the system allows";
      if (OnKernelFilesystem(p))
        return fmt::format("{} is on the kernel's own filesystem, where no folder can be made", p.string());
      return std::nullopt;
    }
    if (ec.value() == ELOOP) return fmt::format("{} is a loop of symbolic links", p.string());
    if (ec.value() == ENAMETOOLONG) return "a name in it is longer than the system allows";
    if (!ec || ec.value() == ENOTDIR)
      return p == folder ? "something other than a folder stands there" : fmt::format("{} is not a folder", p.string());
    return std::nullopt;  // cannot tell (no permission to look): let creating it say why
  }
  return std::nullopt;
}

// `named`: the user named this folder (option or LIMBRUSH_DATA_DIR), so a folder that can never
// be there is their mistake to hear about; a default that fails only costs saving.
DataFolderResult Usable(const fs::path& folder, const std::string& source, bool named) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(folder, ec).lexically_normal();
  const auto cannotBeMade = [&](const std::string& why) -> DataFolderResult {
    if (named) return {DataFolderResult::UsageError, {}, fmt::format("{} {}: not a folder ({})", source, folder.string(), why)};
    return {DataFolderResult::InMemory, {},
            fmt::format("the data folder {} cannot be made ({}); playing on in memory, nothing will be saved",
                        absolute.string(), why)};
  };
  // Checked before anything is created, so a usage error leaves no folder behind.
  if (std::optional<std::string> why = NeverAFolder(absolute)) return cannotBeMade(*why);
  fs::create_directories(absolute, ec);
  std::error_code statError;
  if (!ec && fs::is_directory(absolute, statError)) return {DataFolderResult::Ok, absolute.string(), {}};
  const std::string why = ec ? ec.message() : "it is not a folder";
  // Only a folder that can never be there is the user's mistake; a folder we may not create
  // (no permission, a read-only disk) plays on in memory like an unusable default.
  if (named && (ec.value() == ENOTDIR || ec.value() == EEXIST || ec.value() == ELOOP || ec.value() == ENAMETOOLONG))
    return cannotBeMade(why);
  return {DataFolderResult::InMemory, {},
          fmt::format("the data folder {} cannot be made ({}); playing on in memory, nothing will be saved",
                      absolute.string(), why)};
}

}  // namespace

DataFolderResult ResolveDataFolder(const std::optional<std::string>& option, const Environment& env) {
  if (option) {
    if (option->empty()) return {DataFolderResult::UsageError, {}, "--data-dir: the folder name is empty"};
    return Usable(*option, "--data-dir", true);
  }
  if (std::optional<std::string> named = env.Get("LIMBRUSH_DATA_DIR")) return Usable(*named, "LIMBRUSH_DATA_DIR", true);
  if (std::optional<std::string> xdg = env.Get("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
    return Usable(fs::path(*xdg) / "limbrush", "XDG_DATA_HOME", false);
  if (std::optional<std::string> home = env.Get("HOME"); home && fs::path(*home).is_absolute())
    return Usable(fs::path(*home) / ".local" / "share" / "limbrush", "HOME", false);
  return {DataFolderResult::InMemory, {},
          "no data folder (neither XDG_DATA_HOME nor HOME is an absolute path); playing on in memory, nothing will "
          "be saved"};
}

}  // namespace engine
