#include "platform/store/PrefsRecovery.h"

#include <sqlite3.h>
#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

bool FreeName(const std::string& path) {
  if (Exists(path)) return false;
  for (const char* suffix : kJournalSuffixes)
    if (Exists(path + suffix)) return false;
  return true;
}

// Removes a database file and its journals; true when none of them is left.
bool RemoveWithJournals(const std::string& path) {
  std::error_code ec;
  bool removed = fs::remove(path, ec) || !Exists(path);
  for (const char* suffix : kJournalSuffixes) removed = (fs::remove(path + suffix, ec) || !Exists(path + suffix)) && removed;
  return removed;
}

}  // namespace

std::string MoveAside(const std::string& path, std::string& error) {
  std::string aside;
  for (int n = 1; n <= 1000 && aside.empty(); ++n) {
    std::string candidate = n == 1 ? path + ".broken" : fmt::format("{}.broken-{}", path, n);
    if (FreeName(candidate)) aside = std::move(candidate);
  }
  if (aside.empty()) {
    error = "no free name to move it to";
    return {};
  }
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : kJournalSuffixes) {
    const std::string journal = path + suffix;
    if (!Exists(journal)) continue;
    fs::rename(journal, aside + suffix, ec);
    if (!ec) continue;
    // A journal left beside a new store would be rolled into it: it must not stay.
    fs::remove(journal, ec);
    if (Exists(journal)) {
      error = fmt::format("its journal {} cannot be moved or deleted ({})", journal, ec.message());
      return {};
    }
  }
  return aside;
}

std::unique_ptr<PrefsDatabase> RestoreLastGoodCopy(const std::string& path, const std::string& backupPath,
                                                   std::string& why) {
  if (!Exists(backupPath)) {
    why = "there is no last good copy";
    return nullptr;
  }
  // Opened for writing although only read: SQLite rolls a hot journal back only when it may write.
  DbStatus status;
  std::unique_ptr<PrefsDatabase> copy =
      PrefsDatabase::Open(backupPath, PrefsDatabase::Mode::ReadWrite, StoreStep::OpenForReading, status);
  std::string problem = copy ? copy->Problem() : status.message;
  if (problem.empty() && copy->IsEmpty()) problem = "it is empty";
  if (!problem.empty()) {
    copy.reset();
    std::string error;
    const std::string aside = MoveAside(backupPath, error);
    why = fmt::format("the last good copy fails too: {}; {}", problem, aside.empty() ? "left in place" : "moved aside to " + aside);
    return nullptr;
  }

  std::unique_ptr<PrefsDatabase> store =
      PrefsDatabase::Open(path, PrefsDatabase::Mode::ReadWrite, StoreStep::OpenForWriting, status);
  if (store) status = store->CopyFrom(*copy);
  if (store && status.Ok() && store->Problem().empty()) return store;
  store.reset();
  RemoveWithJournals(path);
  why = fmt::format("the last good copy cannot be copied back ({})", status.message);
  return nullptr;
}

DbStatus RefreshLastGoodCopy(PrefsDatabase& store, const std::string& backupPath) {
  DbStatus status;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::unique_ptr<PrefsDatabase> copy =
        PrefsDatabase::Open(backupPath, PrefsDatabase::Mode::ReadWrite, StoreStep::BackupCopy, status);
    if (copy) status = copy->CopyFrom(store);
    // Only a copy that is not a database any more is thrown away; any other failure (a full
    // disk, a fault) leaves the older copy, which is still good.
    const bool damaged = status.code == SQLITE_NOTADB || status.code == SQLITE_CORRUPT;
    copy.reset();
    if (status.Ok() || !damaged || !RemoveWithJournals(backupPath)) break;
  }
  return status;
}

}  // namespace engine
