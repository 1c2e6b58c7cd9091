#pragma once

// What drawing the last frame cost the renderer.
struct FrameStats {
  int drawCalls = 0;         // geometry submissions
  int runs = 0;              // submissions the frame takes drawn whole: how well it batches
  int textureSwitches = 0;   // submissions whose texture differs from the one before
  int quads = 0;             // pictures, glyphs and ribbon segments drawn
  double opaquePixels = 0;   // pixels covered without blending, the backdrop's included
  double blendedPixels = 0;  // pixels covered with blending: a software renderer's dearest work
  double redrawnPixels = 0;  // of a frame drawn over the one before: the pixels drawn again
  bool presented = true;     // false when the frame showed what the last one did, so was not drawn
};
