// Runs inside the game's module before main() (the saves have a file of their own, saves.js).
// (No line of this file may begin with a hash: emscripten runs it through its preprocessor.)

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
