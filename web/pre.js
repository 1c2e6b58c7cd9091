// Runs inside the game's module before main(): the saves' folder is an IndexedDB mount, read back
// before the first frame and written out a moment after each committed save and when the page goes.
// (No line of this file may begin with a hash: emscripten runs it through its preprocessor.)
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const saves = '/saves';
  FS.mkdir(saves);
  FS.mount(IDBFS, {}, saves);
  addRunDependency('sumfall-saves');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Saves could not be read from this browser: ' + error + '; starting afresh');
    else console.log('Saves loaded from this browser');
    removeRunDependency('sumfall-saves');
  });

  let syncing = false;
  let again = false;
  let queued = false;
  let failed = false;
  const store = function () {
    queued = false;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error && !failed) console.warn('Saves could not be stored in this browser: ' + error);
      if (!error && failed) console.log('Saves are stored in this browser again');
      failed = !!error;
      if (again) {
        again = false;
        store();
      }
    });
  };
  // Every commit of a frame goes out in one copy, after the frame.
  Module.sumfallSaveSoon = function () {
    if (queued) return;
    queued = true;
    setTimeout(store, 0);
  };
  Module.sumfallSavesIdle = function () {
    return !syncing && !again && !queued;
  };
  window.addEventListener('pagehide', function () {
    store();
  });
});

// Browsers hold sound back until a gesture, and a touch counts as one only as it ends: SDL's own
// resume listens once, to the touch's start, which a phone refuses. So every later gesture tries
// again until the sound runs.
const resumeSound = function () {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && context.state === 'suspended') context.resume();
};
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, resumeSound, true);
});

// What is on screen, as the desktop's --report writes it, for the page's tests.
Module.sumfallReport = function () {
  const file = '/tmp/sumfall-report.txt';
  if (!Module.ccall('sumfall_write_report', 'number', ['string'], [file])) return '';
  return FS.readFile(file, {encoding: 'utf8'});
};
