// The persistent data folder of the browser build: an IndexedDB file system (emscripten's IDBFS)
// mounted at XDG_DATA_HOME, so the game's default data folder lies inside it. It is loaded before
// main runs (the saved record is read at start-up) and copied back after each save on request of
// PersistentFiles::Commit. Copies run one at a time; commits asked for meanwhile share the next.
//
// IDBFS reports some IndexedDB failures as success and never answers when the transaction aborts
// (a full storage aborts it), so the transactions of our own database are watched here as well.
// The mount is synced through IDBFS itself rather than FS.syncfs, whose count of syncs in flight
// would never come down after a sync that did not answer (and then warns at every later one); a
// late answer of a sync already given up on is ignored.
(function () {
  var root = '/userdata';
  var refused = null;  // why the browser gave no storage, when it did not
  var state = {busy: false, waiting: [], running: [], failure: null, sync: 0};

  // Syncs the mounted folder: populate true reads IndexedDB into it, false writes it back. The
  // callback runs at most once, and only while this is the latest sync.
  function sync(populate, callback) {
    var id = ++state.sync;
    IDBFS.syncfs(FS.lookupPath(root).node.mount, populate, function (error) {
      if (id === state.sync) callback(error);
    });
  }

  function describe(error) {
    if (!error) return 'unknown error';
    return String(error.name && error.message ? error.name + ': ' + error.message : error.message || error);
  }

  function watch(db) {
    if (!db || db.persistentFilesWatched) return;
    db.persistentFilesWatched = true;
    var open = db.transaction.bind(db);
    db.transaction = function () {
      var transaction = open.apply(null, arguments);
      transaction.addEventListener('error', function (e) {
        if (!state.failure) state.failure = describe(e.target && e.target.error);
      });
      transaction.addEventListener('abort', function () {
        finish(describe(transaction.error || state.failure || 'the transaction was aborted'));
      });
      return transaction;
    };
  }

  function finish(error) {
    if (!state.busy) return;
    var ids = state.running;
    state.busy = false;
    state.running = [];
    state.failure = null;
    ids.forEach(function (id) {
      Module.ccall('engine_persistent_files_committed', null, ['number', 'string'], [id, error || '']);
    });
    if (error) console.warn('The saved files did not reach the browser\'s storage: ' + error);
    if (state.waiting.length) start();
  }

  function start() {
    state.busy = true;
    state.running = state.waiting;
    state.waiting = [];
    state.failure = null;
    if (refused) return finish(refused);
    try {
      // The first failure seen on the database itself says more than what IDBFS passes on (which
      // may not be an error object at all).
      sync(false, function (error) {
        finish(state.failure || (error ? describe(error) : null));
      });
    } catch (e) {
      finish(describe(e));
    }
  }

  Module.persistentFiles = {
    root: root,
    commit: function (id) {
      state.waiting.push(id);
      if (!state.busy) start();
    },
  };

  Module.preRun = [].concat(Module.preRun || [], function () {
    ENV.XDG_DATA_HOME = root;
    FS.mkdir(root);
    try {
      FS.mount(IDBFS, {}, root);
    } catch (e) {
      refused = 'the browser gives no storage: ' + describe(e);
      console.warn(refused);
      return;
    }
    addRunDependency('persistent-files');
    var loaded = false;
    function done(error) {
      if (loaded) return;
      loaded = true;
      if (error) {
        refused = 'the browser refused its storage: ' + error;
        console.warn(refused);
      }
      watch(IDBFS.dbs[root]);
      removeRunDependency('persistent-files');
    }
    // A storage that never answers must not keep the game from starting: it plays without saving.
    setTimeout(function () { done('it did not answer within 10 s'); }, 10000);
    try {
      sync(true, function (error) { done(error ? describe(error) : null); });
    } catch (e) {
      done(describe(e));
    }
  });
})();
