// Runs inside the game's module before main(): the canvas's WebGL context, which a browser takes
// away when it runs short (a phone under memory pressure) and may give back later. It only gives it
// back to a page that says it wants it; the game counts the losses and returns each frame, and makes
// its pictures again. A context that does not come back, or a game that cannot draw in it again,
// leaves a blank canvas: the page then offers a reload, which loses nothing that was saved.
// (No line of this file may begin with a hash: emscripten runs it through its preprocessor.)
(function () {
  const drawing = {lost: false, losses: 0, returns: 0};
  Module.sumfallDrawing = drawing;
  const waitMs = 5000;  // for the context to come back before the reload is offered
  let offer = null;
  let waiting = null;

  const withdraw = function () {
    if (offer) offer.remove();
    offer = null;
  };
  Module.sumfallOfferReload = function () {
    if (offer) return;
    offer = document.createElement('button');
    offer.id = 'reload-offer';
    offer.type = 'button';
    offer.textContent = 'The game\'s picture was lost. Tap to reload';
    offer.style.cssText = 'position:fixed;left:50%;top:50%;transform:translate(-50%,-50%);' +
      'width:min(80vw,360px);padding:18px 20px;border-radius:14px;border:1px solid #33406a;' +
      'background:#1b2440;color:#e8ecf8;font:600 18px/1.4 system-ui,sans-serif;z-index:20;';
    offer.addEventListener('click', function () { location.reload(); });
    document.body.appendChild(offer);
  };

  const canvas = Module.canvas;
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    // The browser paints a lost canvas as a broken picture; the page's own night shows instead.
    canvas.style.visibility = 'hidden';
    drawing.lost = true;
    drawing.losses++;
    clearTimeout(waiting);
    waiting = setTimeout(function () {
      if (drawing.lost) Module.sumfallOfferReload();
    }, waitMs);
  }, false);
  canvas.addEventListener('webglcontextrestored', function () {
    canvas.style.visibility = '';
    drawing.lost = false;
    drawing.returns++;
    clearTimeout(waiting);
    withdraw();
  }, false);
})();
