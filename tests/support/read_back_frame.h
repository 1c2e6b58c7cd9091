#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/frame_stats.h"
#include "platform/sdl/geometry_batch.h"

// A batch drawn over black and read back, for tests that hold two ways of drawing to the same picture.
struct ReadBackFrame {
  std::vector<Uint32> pixels;
  FrameStats stats;
  int width = 0;
};

inline ReadBackFrame SubmitOverBlack(SDL_Renderer* renderer, GeometryBatch& batch, int width, int height) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  ReadBackFrame frame;
  frame.width = width;
  frame.stats = batch.Submit(renderer);
  frame.pixels.resize(static_cast<size_t>(width) * height);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.pixels.data(), width * 4);
  return frame;
}

// The largest difference of a colour channel between two frames, and where it is ("x,y").
struct FrameDifference {
  int largest = 0;
  std::string where = "nowhere";
};

inline FrameDifference LargestDifference(const ReadBackFrame& a, const ReadBackFrame& b) {
  FrameDifference difference;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift : {0, 8, 16}) {
      const int d = std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                             static_cast<int>((b.pixels[i] >> shift) & 0xFF));
      if (d > difference.largest) {
        difference.largest = d;
        const int width = a.width;
        difference.where = std::to_string(i % width) + "," + std::to_string(i / width);
      }
    }
  }
  return difference;
}
