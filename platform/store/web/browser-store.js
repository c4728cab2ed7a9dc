// The data folder in a web page: a folder of the program's file system kept in IndexedDB
// (emscripten's IDBFS), read back before the game starts and written out after each commit.
//
// Writing out (a "flush") is asynchronous and runs one at a time: a flush asked for while one
// runs is queued, and one flush then covers every request made meanwhile. IDBFS writes a flush
// in a single IndexedDB transaction, so a tab killed mid-flush keeps the last completed flush,
// whole. The page also flushes when it is hidden or left (visibilitychange, pagehide): a phone
// may kill a hidden tab without warning.
//
// One tab owns the folder: a Web Lock taken without waiting (ifAvailable) and held for the
// page's life stands for the desktop's lock file. A second tab that cannot take it reads the
// folder but plays in memory, and says so.
var LimbRushStore = {
  folder: '/limbrush',
  lock: 'unavailable',   // 'owned', 'held' (another tab has it) or 'unavailable'
  persisted: false,      // the folder is backed by IndexedDB
  flushing: false,
  queued: false,
  flushes: 0,

  // Runs before main: takes the lock, mounts the folder and reads it back from IndexedDB.
  start: function(module) {
    module['addRunDependency']('limbrush-store');
    var done = function() { module['removeRunDependency']('limbrush-store'); };
    FS.mkdir(LimbRushStore.folder);
    LimbRushStore.takeLock(function() {
      try {
        FS.mount(IDBFS, {}, LimbRushStore.folder);
      } catch (e) {
        console.warn('limbrush: storage is not available (' + e + '); playing in memory');
        return done();
      }
      FS.syncfs(true, function(err) {
        if (err) {
          // Storage refused (a private window, a quota of zero): the folder stays in memory.
          console.warn('limbrush: storage is not available (' + err + '); playing in memory');
        } else {
          LimbRushStore.persisted = true;
          LimbRushStore.watchPage();
        }
        done();
      });
    });
  },

  takeLock: function(then) {
    if (!navigator.locks || !navigator.locks.request) {
      LimbRushStore.lock = 'unavailable';
      return then();
    }
    var answered = false;
    navigator.locks.request('limbrush-data-folder', {ifAvailable: true}, function(lock) {
      answered = true;
      LimbRushStore.lock = lock ? 'owned' : 'held';
      then();
      // Held until the page goes: the promise never settles.
      return lock ? new Promise(function() {}) : undefined;
    }).catch(function(e) {
      if (answered) return;
      LimbRushStore.lock = 'unavailable';
      console.warn('limbrush: the Web Lock cannot be taken (' + e + ')');
      then();
    });
  },

  watchPage: function() {
    document.addEventListener('visibilitychange', function() {
      if (document.visibilityState === 'hidden') LimbRushStore.flush();
    });
    window.addEventListener('pagehide', function() { LimbRushStore.flush(); });
  },

  // Asks for a flush: at once when none runs, else once after the running one.
  flush: function() {
    if (!LimbRushStore.persisted || LimbRushStore.lock !== 'owned') return;
    if (LimbRushStore.flushing) {
      LimbRushStore.queued = true;
      return;
    }
    LimbRushStore.flushing = true;
    FS.syncfs(false, function(err) {
      LimbRushStore.flushing = false;
      if (err) console.warn('limbrush: could not save to the browser\'s storage (' + err + ')');
      else LimbRushStore.flushes++;
      if (LimbRushStore.queued) {
        LimbRushStore.queued = false;
        LimbRushStore.flush();
      } else if (!err) {
        console.log('limbrush: saved');
      }
    });
  },

  // True when no flush runs or waits.
  idle: function() { return !LimbRushStore.flushing && !LimbRushStore.queued; },
};
Module['LimbRushStore'] = LimbRushStore;
Module['preRun'] = (Module['preRun'] || []).concat([function() { LimbRushStore.start(Module); }]);
