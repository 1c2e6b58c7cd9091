#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/game_area.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/glyph_cache.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/raw_image_textures.h"
#include "platform/sdl/text_layout.h"
#include "platform/sdl/texture_atlas.h"

class Scene;

// Turns a scene into the triangles of one frame, with the pictures and glyphs they need.
class ScenePainter {
 public:
  // Fails (with the reason in error) when the fonts cannot be read.
  static std::unique_ptr<ScenePainter> Create(SDL_Renderer* renderer, const std::filesystem::path& fontsDir,
                                              std::string& error);

  // Records the frame as the main camera sees it, into the game area.
  void Paint(const Scene& scene, const GameArea& area, GeometryBatch& batch);
  // Lets go of what recent frames have not needed, given the last frame and whether it showed
  // nothing new. Only between frames.
  void TrimBetweenFrames(const GeometryBatch& lastFrame, bool lastFrameStill);
  // Changes whenever the pixels behind the same texture coordinates may have changed (the atlas
  // packed anew, a run-time picture uploaded): the same triangles then no longer mean the same picture.
  struct ContentVersion {
    int atlas = -1, rawImages = -1;
    bool operator==(const ContentVersion&) const = default;
  };
  ContentVersion contentVersion() const { return {atlas_.generation(), rawImages_.uploads()}; }

 private:
  explicit ScenePainter(SDL_Renderer* renderer);

  bool partsLineUp_;
  TextureAtlas atlas_;
  PictureCache pictures_;
  GlyphCache glyphs_;
  TextLayouts text_;
  RawImageTextures rawImages_;
  std::vector<Drawable> drawables_;
  bool reportedNoCamera_ = false;
  std::string paintedScene_;  // the scene the atlas holds pictures for
};
