// What makes the page behave as an app on a phone: an offline copy of the game (sw.js), the screen
// kept on and the page full screen while a run plays, a buzz on a crash, and a quiet console.
// index.html hands its Module to attach() before the game's code loads.
window.sumfallShell = (() => {
  // SDL asks the browser to cancel every touch event it is given, a touchcancel too, which no page may
  // cancel (nor a touch that starts while the page scrolls or goes full screen): Chromium then warns on
  // the console for each. The request is dropped for an event that cannot take it.
  function quietTouches() {
    for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
      window.addEventListener(type, (event) => {
        if (!event.cancelable) event.preventDefault = () => {};
      }, { capture: true, passive: true });
    }
  }

  // The worker says so once a new build is in, which may be before the game's first frame.
  function hearTheWorker() {
    navigator.serviceWorker?.addEventListener('message', (event) => {
      if (event.data?.sumfall === 'new-build') console.log('A new version of Sumfall is ready: it starts next time');
    });
  }

  function offlineCopy() {
    if (!('serviceWorker' in navigator)) return;
    // The worker's file is asked after like the page, so an unchanged one costs no download.
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'all' }).catch((error) => {
      console.log(`Sumfall cannot be kept for offline play here: ${error.message}`);
    });
  }

  // A run that plays keeps the screen on and takes the whole screen; a pause and the summary hand both
  // back. The crash and its second chance are still the run's.
  const inRun = new Set(['playing', 'crashed']);
  let state = 'away';
  let wakeLock = null;
  let wantAwake = false;
  let wentFullScreen = false;

  async function keepAwake() {
    if (wakeLock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    try {
      const lock = await navigator.wakeLock.request('screen');
      lock.addEventListener('release', () => {
        if (wakeLock === lock) wakeLock = null;
      });
      wakeLock = lock;
      if (!wantAwake) letSleep();
    } catch (error) {
      console.log(`The screen may dim during a run: ${error.message}`);
    }
  }

  function letSleep() {
    const lock = wakeLock;
    wakeLock = null;
    lock?.release().catch(() => {});
  }

  // Full screen needs a tap just before; a run that starts without one (a link that opens the game
  // straight in a run) plays in the page as it is.
  function goFullScreen() {
    const root = document.documentElement;
    if (document.fullscreenElement || !document.fullscreenEnabled || !root.requestFullscreen) return;
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
      wentFullScreen = true;
    }, (error) => console.log(`The run plays in the page: ${error.message}`));
  }

  function leaveFullScreen() {
    if (!wentFullScreen) return;
    wentFullScreen = false;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  }

  function runState(next) {
    const before = state;
    state = next;
    if (inRun.has(next) && !inRun.has(before)) {
      wantAwake = true;
      keepAwake();
      goFullScreen();
    } else if (!inRun.has(next) && inRun.has(before)) {
      wantAwake = false;
      letSleep();
      leaveFullScreen();
    }
    // A phone that vibrates gives one short buzz as the ship crashes; a page never touched may not.
    const crashed = before === 'playing' && (next === 'crashed' || next === 'over');
    if (crashed && navigator.vibrate && navigator.userActivation?.hasBeenActive !== false) navigator.vibrate(80);
  }

  // A phone lets the wake lock go whenever the page is hidden; the run takes it back on return.
  document.addEventListener('visibilitychange', () => {
    if (wantAwake && document.visibilityState === 'visible') keepAwake();
  });
  // Leaving full screen by the system's own gesture is the player's choice for the rest of the run.
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement) wentFullScreen = false;
  });

  function attach(Module) {
    quietTouches();
    hearTheWorker();
    Module.sumfallRunState = runState;
    const firstFrame = Module.onFirstFrame;
    Module.onFirstFrame = () => {
      firstFrame?.();
      // Only once the game has its files: the worker keeps them from the browser's cache then,
      // instead of downloading them a second time beside the page.
      offlineCopy();
    };
  }

  return { attach };
})();
