#pragma once

namespace engine {

// Called after each commit of the store. On the desktop a commit is already on disk; in a web
// page the data folder lives in memory until it is flushed to IndexedDB, so this queues that
// flush (asynchronous, one at a time; see store/web/browser-store.js).
void PersistAfterCommit();

}  // namespace engine
