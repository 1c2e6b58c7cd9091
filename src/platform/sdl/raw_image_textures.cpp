/*
 * Uploads run-time pictures as textures and keeps one per Picture address. Get marks an entry as
 * used, and TrimBetweenFrames destroys those not asked for since the previous trim. The renderer
 * must outlive this object, which destroys its textures at the end.
 */
#include "platform/sdl/raw_image_textures.h"

RawImageTextures::~RawImageTextures() {
  for (auto& [picture, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* RawImageTextures::Get(const std::shared_ptr<const Picture>& picture) {
  // Pixels are three bytes each with no row padding, so a 4 by 2 picture needs at least 24 bytes;
  // a shorter buffer would be read past its end during the upload.
  if (!picture || picture->width <= 0 || picture->height <= 0 ||
      picture->rgb.size() < static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 3) {
    return nullptr;
  }
  Entry& entry = entries_[picture.get()];
  if (entry.texture && entry.picture.lock() == picture) {
    entry.used = true;
    return entry.texture;
  }
  SDL_DestroyTexture(entry.texture);
  entry.picture = picture;
  entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC,
                                    picture->width, picture->height);
  if (entry.texture) {
    ++uploads_;
    SDL_UpdateTexture(entry.texture, nullptr, picture->rgb.data(), picture->width * 3);
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  }
  // Set even when creation failed; the entry then holds no texture, and the next Get tries again.
  entry.used = true;
  return entry.texture;
}

void RawImageTextures::TrimBetweenFrames() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& entry = it->second;
    if (entry.used) {
      entry.used = false;
      ++it;
    } else {
      SDL_DestroyTexture(entry.texture);
      it = entries_.erase(it);
    }
  }
}
