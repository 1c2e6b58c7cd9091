// Runs inside the game's module before main(): the saves' folder, kept in this browser's IndexedDB.
// It is read before the first frame; each frame's commits are copied out before that frame's task
// ends, and again whenever the page is hidden or goes. One tab owns the saves at a time, as one copy
// of the game owns its data folder on the desktop: another tab plays without saving.
// (No line of this file may begin with a hash: emscripten runs it through its preprocessor.)
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const saves = '/saves';
  const lockName = 'sumfall-saves';
  FS.mkdir(saves);
  FS.mount(IDBFS, {}, saves);
  addRunDependency('sumfall-saves');

  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then(function (granted) {
      console.log(granted ? 'Persistent storage granted: this browser keeps the saves when it needs room'
                          : 'Persistent storage not granted: this browser may clear the saves when it needs room');
    }, function (error) {
      console.log('Persistent storage could not be asked for: ' + error);
    });
  }

  let owner = false;
  let db = null;
  let opening = false;
  let everything = true;    // the store may lack any file (new, deleted, or a copy failed)
  let stored = new Set();   // the files the store holds, unless everything is set
  let copiedUpTo = 0;       // and each as it was before this time
  let failures = 0;         // copies failed in a row
  let inFlight = 0;         // copies the store has not finished
  let pending = false;      // a commit waits for the copy at the end of its task
  let failing = false;      // copies fail, and the player has been told
  let toldPlayer = false;   // the player has been told that saving is not possible

  Module.sumfallOwnsSaves = function () {
    return owner;
  };
  Module.sumfallSavesIdle = function () {
    return !owner || (!pending && !opening && inFlight === 0 && !everything && !failing);
  };

  // Said once, on the page over the game: the game goes on, what is played may not be kept.
  const tellPlayer = function () {
    if (toldPlayer) return;
    toldPlayer = true;
    const notice = document.createElement('div');
    notice.id = 'saves-notice';
    notice.setAttribute('role', 'alert');
    notice.textContent = 'Saving is not possible in this browser: progress made now may be lost';
    notice.style.cssText = 'position:fixed;left:50%;top:calc(env(safe-area-inset-top, 0px) + 10px);' +
      'transform:translateX(-50%);width:min(86vw,520px);box-sizing:border-box;padding:10px 14px;' +
      'border-radius:12px;background:#050814;border:1px solid #33406a;color:#ffa85c;text-align:center;' +
      'font:500 15px/1.35 system-ui,sans-serif;z-index:10;pointer-events:auto;';
    notice.addEventListener('pointerdown', function () { notice.remove(); });
    setTimeout(function () { notice.remove(); }, 8000);
    document.body.appendChild(notice);
  };

  const failed = function (why) {
    console.warn((failing ? 'Saves still cannot be stored in this browser: ' : 'Saves could not be stored in this browser: ') + why);
    failing = true;
    everything = true;
    tellPlayer();
  };

  // A copy that failed may have met a connection on its way out, or the store while the browser
  // clears it: the store is opened again and filled anew, a few times, before the player is told.
  const trouble = function (why) {
    everything = true;
    if (db) db.close();
    db = null;
    if (++failures > 3) {
      failed(why);
      return;
    }
    console.warn('Saves could not be copied (' + why + '): trying again');
    setTimeout(copy, 100 * failures);
  };

  // The store as IDBFS lays it out (one record per file, by path), so that it reads it back at start.
  const open = function () {
    if (opening) return;
    opening = true;
    let request;
    try {
      request = indexedDB.open(saves, IDBFS.DB_VERSION);
    } catch (error) {
      opening = false;
      trouble(error && error.message ? error.message : String(error));
      return;
    }
    request.onupgradeneeded = function () {
      const store = request.result.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? request.transaction.objectStore(IDBFS.DB_STORE_NAME)
        : request.result.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function () {
      opening = false;
      db = request.result;
      // The browser closes the store when its data is cleared, and asks us to let go of it before
      // it is deleted or upgraded elsewhere: either way a store is opened again, and filled anew.
      db.onclose = function () {
        if (db === request.result) lost('the browser closed it');
      };
      db.onversionchange = function () {
        request.result.close();
        if (db === request.result) lost('it was deleted or changed elsewhere');
      };
      copy();
    };
    request.onerror = function (event) {
      event.preventDefault();
      opening = false;
      trouble(request.error ? request.error.message : 'its store could not be opened');
    };
    request.onblocked = function () {
      console.warn('Saves wait for another tab to let go of the store');
    };
  };

  const lost = function (why) {
    db = null;
    everything = true;
    console.warn('The saves\' store went away (' + why + '): opening it again');
    open();
  };

  const files = function () {
    return FS.readdir(saves).filter(function (name) { return name !== '.' && name !== '..'; }).map(function (name) {
      const path = saves + '/' + name;
      return {path: path, stat: FS.stat(path)};
    }).filter(function (file) { return FS.isFile(file.stat.mode); });
  };

  // Every file changed since the last copy goes into one transaction, started here and now: it is
  // in the store's hands before this task ends, which a reload or a closed tab right after cannot cut.
  const copy = function () {
    pending = false;
    if (!owner) return;
    if (!db) {
      open();
      return;
    }
    const startedAt = Date.now();
    const all = everything;
    const local = files();
    const here = new Set(local.map(function (file) { return file.path; }));
    const changed = local.filter(function (file) {
      return all || !stored.has(file.path) || file.stat.mtime.getTime() >= copiedUpTo;
    });
    // A file moved aside or removed (a damaged save) must not come back at the next start.
    const gone = all ? [] : Array.from(stored).filter(function (path) { return !here.has(path); });
    if (changed.length === 0 && gone.length === 0) return;
    let transaction;
    try {
      transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      if (all) store.clear();
      gone.forEach(function (path) { store.delete(path); });
      changed.forEach(function (file) {
        store.put({timestamp: file.stat.mtime, mode: file.stat.mode, contents: FS.readFile(file.path)}, file.path);
      });
    } catch (error) {
      trouble(error && error.message ? error.message : String(error));
      return;
    }
    everything = false;
    stored = here;
    copiedUpTo = startedAt;
    inFlight++;
    transaction.oncomplete = function () {
      inFlight--;
      failures = 0;
      if (failing && !everything) {
        failing = false;
        console.log('Saves are stored in this browser again');
      }
    };
    transaction.onabort = function () {
      inFlight--;
      if (db !== transaction.db) return;  // the store went away meanwhile: it is being filled anew
      trouble(transaction.error ? transaction.error.name + ': ' + transaction.error.message : 'the copy was refused');
    };
    if (transaction.commit) transaction.commit();
  };

  // Every commit of a frame goes out in one copy, as soon as the frame's code has returned.
  Module.sumfallSaveSoon = function () {
    if (pending) return;
    pending = true;
    queueMicrotask(copy);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') copy();
  });
  window.addEventListener('pagehide', copy);
  document.addEventListener('freeze', copy);

  const load = function () {
    FS.syncfs(true, function (error) {
      if (error) console.warn('Saves could not be read from this browser: ' + error + '; starting afresh');
      else console.log(owner ? 'Saves loaded from this browser' : 'Saves read from this browser, to be left as they are');
      // The game's files as they were read are in the store already. The reading's own connection
      // goes: left open, it would hold up the store's deletion by the browser.
      if (!error) {
        everything = false;
        stored = new Set(files().map(function (file) { return file.path; }));
        copiedUpTo = Date.now();
      }
      if (IDBFS.dbs[saves]) {
        IDBFS.dbs[saves].close();
        delete IDBFS.dbs[saves];
      }
      if (owner) open();
      removeRunDependency('sumfall-saves');
    });
  };

  // Where no lock can be had (an address that is not secure has no Web Locks) there is nothing to
  // guard against, as on a desktop folder where no lock file can be made.
  const unguarded = function (why) {
    console.log('This browser cannot tell whether the game is open in another tab (' + why + '): this one keeps the saves');
    owner = true;
    load();
  };
  if (!navigator.locks) {
    unguarded('it has no Web Locks');
    return;
  }
  let answered = false;
  // Held for as long as the page lives: the browser lets go of it when the page goes.
  navigator.locks.request(lockName, {ifAvailable: true}, function (lock) {
    answered = true;
    owner = !!lock;
    load();
    return lock ? new Promise(function () {}) : null;
  }).catch(function (error) {
    if (!answered) unguarded(error && error.message ? error.message : String(error));
  });
});
