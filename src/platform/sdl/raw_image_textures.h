#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <unordered_map>

#include "platform/core/draw.h"

// Textures for the pictures made at run time (RawImage), one each, kept while they are drawn.
class RawImageTextures {
 public:
  explicit RawImageTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RawImageTextures();
  RawImageTextures(const RawImageTextures&) = delete;
  RawImageTextures& operator=(const RawImageTextures&) = delete;

  SDL_Texture* Get(const std::shared_ptr<const Picture>& picture);
  // Drops the textures the last frame did not draw. Only between frames.
  void TrimBetweenFrames();
  // Counts the textures made: a new one can take the address of one let go, with other pixels.
  int uploads() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Picture> picture;  // tells a new picture at a freed address from the old one
    SDL_Texture* texture = nullptr;
    bool used = false;
  };
  SDL_Renderer* renderer_;
  std::unordered_map<const Picture*, Entry> entries_;
  int uploads_ = 0;
};
