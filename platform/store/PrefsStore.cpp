#include "platform/store/PrefsStore.h"

#include <spdlog/fmt/fmt.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PersistAfterCommit.h"
#include "platform/store/PrefsDatabase.h"
#include "platform/store/PrefsRecovery.h"

namespace engine {

namespace {

// A value as it was stored or set. Values read from disk keep what SQLite held, so a value
// that is no 32-bit integer can be reported when it is read and not before.
struct Entry {
  bool isInteger = true;
  std::int64_t value = 0;
  std::string text;
};

bool FitsInt(const Entry& e) {
  return e.isInteger && e.value >= std::numeric_limits<std::int32_t>::min() &&
         e.value <= std::numeric_limits<std::int32_t>::max();
}

std::string Shortened(const std::string& text) { return text.size() <= 40 ? text : text.substr(0, 40) + "..."; }

}  // namespace

// Reads are served from memory, which always holds the values as the game last set them: that
// is what lets a transaction see its own writes and the game play on while disk writes fail.
// Disk writes happen only at the outermost commit, for the keys changed since the last one
// that was saved, all in one SQLite transaction.
struct PrefsStore::Impl {
  struct Snapshot {
    std::map<std::string, Entry> values;
    std::set<std::string> unsaved;
  };

  std::string path;
  std::string backupPath;
  std::unique_ptr<PrefsDatabase> db;  // null: the store lives in memory
  std::map<std::string, Entry> values;
  std::set<std::string> unsaved;      // keys whose value in memory is not on disk yet
  std::vector<Snapshot> transactions;
  std::set<std::string> reportedKeys;  // keys whose unreadable value was reported
  bool saveFailing = false;
  bool backupFailing = false;
  bool recovering = false;
  bool replacedSinceLastSave = false;  // a damaged file was replaced since a commit last worked
  std::string startedFrom;             // where a store in memory took its values, for the warning

  void OpenAsOwner();
  std::unique_ptr<PrefsDatabase> OpenOrRestore();
  std::unique_ptr<PrefsDatabase> Recover(const std::string& problem, std::string& failure);
  void PlayInMemory(const std::string& reason);
  std::string ReadWhatCanBeRead();
  bool ReadFrom(const std::string& file);
  void Load(const std::vector<StoredRow>& rows);
  void Changed(const std::string& key);
  void Save();
  bool RecoverWhileRunning(const std::string& problem);
  void RefreshBackup();
};


void PrefsStore::Impl::OpenAsOwner() {
  std::unique_ptr<PrefsDatabase> opened = OpenOrRestore();
  if (!opened) return;  // in memory; the reason has been given
  DbStatus status;
  if (opened->IsEmpty()) {
    if (status = opened->Initialise(); !status.Ok()) {
      opened.reset();
      return PlayInMemory(fmt::format("cannot create the store {} ({})", path, status.message));
    }
    LogInfo("created the preferences store {}", path);
  }
  std::vector<StoredRow> rows;
  if (status = opened->ReadRows(rows); !status.Ok()) {
    opened.reset();
    return PlayInMemory(fmt::format("cannot read {} ({})", path, status.message));
  }
  Load(rows);
  db = std::move(opened);
  std::error_code ec;
  if (!std::filesystem::exists(backupPath, ec)) RefreshBackup();
}

std::unique_ptr<PrefsDatabase> PrefsStore::Impl::OpenOrRestore() {
  std::error_code ec;
  const bool hasCopy = std::filesystem::exists(backupPath, ec);
  // A store that vanished beside its last-good copy has lost the player's progress: bring it back.
  std::string lost;  // why it could not be brought back
  if (hasCopy && !std::filesystem::exists(path, ec)) {
    std::string why;
    if (std::unique_ptr<PrefsDatabase> restored = RestoreLastGoodCopy(path, backupPath, why)) {
      LogWarning("{} is missing: restored the last good copy", path);
      return restored;
    }
    lost = fmt::format("{} is missing and {}", path, why);
  }
  DbStatus status;
  std::unique_ptr<PrefsDatabase> opened =
      PrefsDatabase::Open(path, PrefsDatabase::Mode::ReadWrite, StoreStep::OpenForWriting, status);
  if (!opened) {
    // Something SQLite must not open (a FIFO, a folder) is damage like any other: it goes aside.
    std::string failure;
    if (status.MeansDamage()) {
      if (std::unique_ptr<PrefsDatabase> recovered = Recover(status.message, failure)) return recovered;
    } else {
      failure = lost.empty() ? fmt::format("cannot open {} ({})", path, status.message)
                             : fmt::format("{}, and a new store cannot be opened ({})", lost, status.message);
    }
    PlayInMemory(failure);
    return nullptr;
  }
  if (opened->IsReadOnly()) {
    opened.reset();
    PlayInMemory(fmt::format("cannot write {} (it opens read-only)", path));
    return nullptr;
  }
  std::string problem = opened->Problem();
  // A new store is empty until its first transaction; an empty one beside a last-good copy has
  // lost what it held (a truncated file), so it is restored rather than started over.
  if (problem.empty() && opened->IsEmpty() && std::filesystem::exists(backupPath, ec)) problem = "it is empty";
  if (problem.empty()) {
    if (!lost.empty()) LogWarning("{}: starting a new store", lost);
    return opened;
  }
  opened.reset();
  std::string failure;
  if (std::unique_ptr<PrefsDatabase> recovered = Recover(problem, failure)) return recovered;
  PlayInMemory(failure);
  return nullptr;
}

// Null when the store could not be put right; `failure` then says why, for the caller to log.
std::unique_ptr<PrefsDatabase> PrefsStore::Impl::Recover(const std::string& problem, std::string& failure) {
  std::string error;
  const std::string aside = MoveAside(path, error);
  if (aside.empty()) {
    failure = fmt::format("{} cannot serve as the preferences store ({}) and cannot be moved aside ({})", path,
                          problem, error);
    return nullptr;
  }
  std::string why;
  if (std::unique_ptr<PrefsDatabase> restored = RestoreLastGoodCopy(path, backupPath, why)) {
    LogWarning("{} cannot serve as the preferences store ({}): moved it aside to {} and restored the last good copy",
               path, problem, aside);
    return restored;
  }
  DbStatus status;
  std::unique_ptr<PrefsDatabase> fresh =
      PrefsDatabase::Open(path, PrefsDatabase::Mode::ReadWrite, StoreStep::OpenForWriting, status);
  if (!fresh) {
    failure = fmt::format("{} cannot serve as the preferences store ({}): moved it aside to {}, {} and a new store "
                          "cannot be opened ({})",
                          path, problem, aside, why, status.message);
    return nullptr;
  }
  LogWarning("{} cannot serve as the preferences store ({}): moved it aside to {} and started a new store ({})",
             path, problem, aside, why);
  return fresh;
}

// The one warning of a store that cannot be written: why, and where its values came from.
void PrefsStore::Impl::PlayInMemory(const std::string& reason) {
  LogWarning("{}; playing on in memory {}, nothing will be saved", reason, ReadWhatCanBeRead());
}

// What the store held as last saved: prefs.db, else its last-good copy, else nothing.
std::string PrefsStore::Impl::ReadWhatCanBeRead() {
  if (ReadFrom(path)) startedFrom = fmt::format("from {}", path);
  else if (ReadFrom(backupPath)) startedFrom = fmt::format("from the last good copy {}", backupPath);
  else startedFrom = "from scratch";
  return startedFrom;
}

bool PrefsStore::Impl::ReadFrom(const std::string& file) {
  DbStatus status;
  std::unique_ptr<PrefsDatabase> reader =
      PrefsDatabase::Open(file, PrefsDatabase::Mode::ReadOnly, StoreStep::OpenForReading, status);
  if (!reader || !reader->Problem().empty() || reader->IsEmpty()) return false;
  std::vector<StoredRow> rows;
  if (!reader->ReadRows(rows).Ok()) return false;
  Load(rows);
  return true;
}

void PrefsStore::Impl::Load(const std::vector<StoredRow>& rows) {
  for (const StoredRow& row : rows) values[row.key] = Entry{row.isInteger, row.value, row.text};
}

void PrefsStore::Impl::Changed(const std::string& key) {
  if (!db) return;
  unsaved.insert(key);
  if (transactions.empty()) Save();
}

void PrefsStore::Impl::Save() {
  if (!db || unsaved.empty()) return;
  DbStatus status = db->Exec("BEGIN IMMEDIATE");
  for (auto key = unsaved.begin(); status.Ok() && key != unsaved.end(); ++key) {
    auto found = values.find(*key);
    status = found == values.end() ? db->Delete(*key) : db->Upsert(*key, found->second.value);
  }
  if (status.Ok())
    if (int fault = InjectedFault(StoreStep::Commit)) status = db->StatusOf(fault);
  if (status.Ok()) status = db->Exec("COMMIT");
  if (!status.Ok()) {
    if (db->InTransaction()) db->Exec("ROLLBACK");
    if (status.MeansDamage() && RecoverWhileRunning(status.message)) return;
    if (!saveFailing)
      LogWarning("cannot save preferences to {} ({}); playing on from memory until saving works again", path,
                 status.message);
    saveFailing = true;
    return;
  }
  unsaved.clear();
  if (saveFailing) LogInfo("preferences are saved to {} again", path);
  saveFailing = false;
  replacedSinceLastSave = false;
  // A page damaged where this commit did not reach would otherwise go into the last good copy
  // and spoil the one thing a restart could bring back.
  if (std::string problem = db->Problem(); !problem.empty() && RecoverWhileRunning(problem)) return;
  RefreshBackup();
  PersistAfterCommit();
}

// The file under a running game is damaged: it goes aside, and the last good copy (or a new
// store) takes its place, as at a start. That copy may be older than the last commit, but memory
// holds every value the game has set: all of it is written again, so nothing is lost.
bool PrefsStore::Impl::RecoverWhileRunning(const std::string& problem) {
  // Damaged again before anything could be saved: the disk itself is failing, and replacing the
  // file once more would not help. The usual retries take over.
  if (recovering || replacedSinceLastSave) return false;
  recovering = true;
  replacedSinceLastSave = true;
  db.reset();
  std::string failure;
  std::unique_ptr<PrefsDatabase> replaced = Recover(fmt::format("damaged while the game runs: {}", problem), failure);
  if (!replaced) {
    // The game plays on in memory for good, from what it holds now.
    LogWarning("{}; playing on in memory, nothing will be saved", failure);
    unsaved.clear();
    recovering = false;
    return true;
  }
  if (replaced->IsEmpty()) {
    if (DbStatus status = replaced->Initialise(); !status.Ok()) {
      LogWarning("cannot create the store {} ({}); playing on in memory, nothing will be saved", path, status.message);
      unsaved.clear();
      recovering = false;
      return true;
    }
  }
  std::vector<StoredRow> rows;
  replaced->ReadRows(rows);
  unsaved.clear();
  for (const StoredRow& row : rows)
    if (!values.count(row.key)) unsaved.insert(row.key);  // deleted since the copy was taken
  for (const auto& [key, entry] : values)
    if (entry.isInteger) unsaved.insert(key);  // a value that was never one stays unread either way
  db = std::move(replaced);
  saveFailing = false;
  Save();
  recovering = false;
  return true;
}

void PrefsStore::Impl::RefreshBackup() {
  const DbStatus status = RefreshLastGoodCopy(*db, backupPath);
  if (!status.Ok() && !backupFailing)
    LogWarning("cannot refresh the last good copy {} ({})", backupPath, status.message);
  backupFailing = !status.Ok();
}

PrefsStore::PrefsStore() : impl_(std::make_unique<Impl>()) {}

PrefsStore::PrefsStore(const std::string& folder, PrefsAccess access) : impl_(std::make_unique<Impl>()) {
  impl_->path = (std::filesystem::path(folder) / "prefs.db").string();
  impl_->backupPath = impl_->path + ".bak";
  if (access == PrefsAccess::Owner)
    impl_->OpenAsOwner();
  else
    impl_->ReadWhatCanBeRead();
}

const std::string& PrefsStore::StartedFrom() const { return impl_->startedFrom; }

PrefsStore::~PrefsStore() {
  if (!impl_->transactions.empty()) {
    LogWarning("the preferences store closes inside a transaction; its writes are dropped");
    Impl::Snapshot& outermost = impl_->transactions.front();
    impl_->values = std::move(outermost.values);
    impl_->unsaved = std::move(outermost.unsaved);
    impl_->transactions.clear();
  }
  // Writes that failed to save get one last try.
  impl_->Save();
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
  auto found = impl_->values.find(key);
  if (found == impl_->values.end()) return defaultValue;
  if (FitsInt(found->second)) return static_cast<int>(found->second.value);
  if (impl_->reportedKeys.insert(key).second)
    LogWarning("preference \"{}\" holds \"{}\", which is not a 32-bit integer; it reads as its default {}", key,
               Shortened(found->second.text), defaultValue);
  return defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) {
  impl_->values[key] = Entry{true, value, std::to_string(value)};
  impl_->Changed(key);
}

bool PrefsStore::HasKey(const std::string& key) const { return impl_->values.count(key) != 0; }

void PrefsStore::DeleteKey(const std::string& key) {
  if (impl_->values.erase(key) != 0) impl_->Changed(key);
}

void PrefsStore::Begin() { impl_->transactions.push_back({impl_->values, impl_->unsaved}); }

void PrefsStore::Commit() {
  if (impl_->transactions.empty()) {
    LogWarning("preferences: Commit without a transaction");
    return;
  }
  impl_->transactions.pop_back();
  if (impl_->transactions.empty()) impl_->Save();
}

void PrefsStore::Rollback() {
  if (impl_->transactions.empty()) {
    LogWarning("preferences: Rollback without a transaction");
    return;
  }
  impl_->values = std::move(impl_->transactions.back().values);
  impl_->unsaved = std::move(impl_->transactions.back().unsaved);
  impl_->transactions.pop_back();
}

int PrefsStore::TransactionDepth() const { return static_cast<int>(impl_->transactions.size()); }

bool PrefsStore::IsInMemory() const { return !impl_->db; }

bool PrefsStore::HasUnsavedWrites() const { return !impl_->unsaved.empty(); }

const std::string& PrefsStore::Path() const { return impl_->path; }

StoreFaultHook PrefsStore::SetFaultHook(StoreFaultHook hook) {
  StoreFaultHook previous = std::move(CurrentStoreFaultHook());
  CurrentStoreFaultHook() = std::move(hook);
  return previous;
}

}  // namespace engine
