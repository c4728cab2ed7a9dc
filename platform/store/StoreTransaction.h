#pragma once
// A transaction on the preferences store for one scope: it begins on construction and is rolled
// back on destruction unless committed, so an early return cannot leave half a group of writes.
#include "platform/store/PrefsStore.h"

namespace engine {

class StoreTransaction {
 public:
  explicit StoreTransaction(PrefsStore& store) : store_(store) { store_.Begin(); }
  ~StoreTransaction() {
    if (!done_) store_.Rollback();
  }
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  void Commit() {
    if (done_) return;
    done_ = true;
    store_.Commit();
  }

 private:
  PrefsStore& store_;
  bool done_ = false;
};

}  // namespace engine
