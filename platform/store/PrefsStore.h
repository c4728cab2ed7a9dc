#pragma once
// The preferences store: integer values by key, each with the default its reader gives. On disk it
// is prefs.db in the data folder (SQLite, one row per key) with a last-good copy prefs.db.bak;
// without a usable folder it lives in memory and nothing is saved.
#include <memory>
#include <string>

#include "platform/store/StoreFaults.h"

namespace engine {

// How a store may use the folder it is given.
enum class PrefsAccess {
  Owner,     // this game holds the folder's lock: it reads and writes prefs.db
  ReadCopy,  // another game owns the folder: read prefs.db once, then play on in memory
};

class PrefsStore {
 public:
  // A store in memory only: it never touches disk and says nothing (tests, the playground).
  PrefsStore();
  // Opens <folder>/prefs.db. As the owner it checks the file, moves a failing one aside and
  // restores the last-good copy (or starts anew), and plays on in memory, with one warning, when
  // the file can be neither used nor put right. In memory it starts from what can be read:
  // prefs.db, else the last-good copy. A read copy takes what can be read the same way and logs
  // nothing: whoever chose that access says why (StartedFrom tells where from).
  PrefsStore(const std::string& folder, PrefsAccess access);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The stored value, or `defaultValue` when the key is absent. A stored value that is not an
  // integer or does not fit in 32 bits also reads as the default, with one warning per key.
  int GetInt(const std::string& key, int defaultValue) const;
  // Stores the value; outside a transaction it is committed before the call returns.
  void SetInt(const std::string& key, int value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);

  // Groups writes that belong together. Transactions nest: only the outermost Commit writes to
  // disk (all of it or none) and refreshes the last-good copy; Rollback undoes the writes since
  // the matching Begin. Reads inside a transaction see its writes.
  void Begin();
  void Commit();
  void Rollback();
  int TransactionDepth() const;

  // True when nothing this store is given will be saved (memory only, a read copy, or a file that
  // could not be opened for writing).
  bool IsInMemory() const;
  // True while committed writes wait in memory because saving them failed; the next commit
  // tries them again.
  bool HasUnsavedWrites() const;
  // For a store on a folder that plays in memory: where its values came from ("from <prefs.db>",
  // "from the last good copy <prefs.db.bak>" or "from scratch"); empty otherwise.
  const std::string& StartedFrom() const;
  // The path of prefs.db, empty for a store in memory only.
  const std::string& Path() const;

  // For tests: a hook asked before each step that touches SQLite (see StoreFaults.h). An empty
  // hook lets every step go ahead. Returns the previous hook.
  static StoreFaultHook SetFaultHook(StoreFaultHook hook);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
