// The pixel ratio SDL sizes the canvas's drawing buffer by: the device's, up to 2.25. Text drawn at
// 2.25 and at 3 looks the same on a phone held at reading distance, while the buffer at 3 has 1.8
// times the pixels to fill, which halves the frame rate of a modest phone's software-drawn frames.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.25);
  },
});
