#include "platform/sdl/texture_atlas.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A page about the size of the screen holds what one screen shows: a phone-sized window needs
// 1024² (4 MB), a full-HD one 2048 wide; there the first page is half as tall (8 MB), as what
// a screen shows fits in that once its panels keep their flat middles narrow.
int PageSizeFor(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return std::max(w, h) > 1280 ? 2048 : 1024;
}
constexpr size_t kBudgetBytes = size_t{64} << 20;
constexpr int kSettleFrames = 90;  // frames without anything new before the atlas counts as settled
constexpr int kGap = 1;  // transparent texels around each entry, so filtering never bleeds a neighbour in
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kSpot = 4;                     // the white spot for flat colour, in texels
constexpr int kSpotRing = kSpot + 2 * kGap;  // with its gap

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer), pageSize_(PageSizeFor(renderer)) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) pageSize_ = std::min(pageSize_, info.max_texture_width);
    if (info.max_texture_height > 0) pageSize_ = std::min(pageSize_, info.max_texture_height);
  }
}

TextureAtlas::~TextureAtlas() { DropPages(); }

std::optional<SDL_Point> TextureAtlas::Page::Allocate(int w, int h) {
  if (w > width || h > height) return std::nullopt;
  // The lowest shelf it fits on, without wasting a much taller one; failing that a new shelf, and
  // when the page has no room left for one, any shelf it fits on.
  Shelf* snug = nullptr;
  Shelf* loose = nullptr;
  for (Shelf& s : shelves) {
    if (s.height < h || s.x + w > width) continue;
    if (s.height <= h + h / 2 + 4) {
      if (!snug || s.height < snug->height) snug = &s;
    } else if (!loose || s.height < loose->height) {
      loose = &s;
    }
  }
  Shelf* chosen = snug;
  if (!chosen && nextShelfY + h <= height) {
    shelves.push_back({nextShelfY, h, 0});
    nextShelfY += h;
    chosen = &shelves.back();
  }
  if (!chosen) chosen = loose;
  if (!chosen) return std::nullopt;
  const SDL_Point at{chosen->x, chosen->y};
  chosen->x += w;
  return at;
}

TextureAtlas::Page* TextureAtlas::NewPage(int width, int height) {
  // Left as the driver gives it: only what Upload writes is ever sampled.
  SDL_Texture* texture = SDL_CreateTexture(renderer_, kPixelFormat, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  Page page;
  page.texture = texture;
  page.width = width;
  page.height = height;
  pages_.push_back(std::move(page));
  bytes_ += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  return &pages_.back();
}

void TextureAtlas::Write(SDL_Texture* texture, SDL_Point at, int width, int height, SDL_Surface* surface,
                         const SDL_Rect& part) {
  // The entry goes in with its ring of transparent gap texels, which filtering reads at its edges.
  // Its own buffer each time: one kept between entries would hold the largest picture's size for good.
  const int w = width + 2 * kGap, h = height + 2 * kGap;
  std::vector<Uint32> padded(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const int copyWidth = surface ? std::min(part.w, width) : 0,
            copyHeight = surface ? std::min(part.h, height) : 0;
  for (int y = 0; y < copyHeight; ++y) {
    const auto* row = static_cast<const Uint8*>(surface->pixels) + (part.y + y) * surface->pitch + part.x * 4;
    std::memcpy(&padded[static_cast<size_t>(y + kGap) * static_cast<size_t>(w) + kGap], row,
                static_cast<size_t>(copyWidth) * 4);
  }
  const SDL_Rect ring{at.x, at.y, w, h};
  SDL_UpdateTexture(texture, &ring, padded.data(), w * 4);
}

AtlasRegion TextureAtlas::Place(const Page& page, SDL_Point at, int width, int height) {
  const SDL_Rect target{at.x + kGap, at.y + kGap, width, height};
  const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
  return {page.texture,
          static_cast<float>(target.x) / pw,
          static_cast<float>(target.y) / ph,
          static_cast<float>(target.x + target.w) / pw,
          static_cast<float>(target.y + target.h) / ph,
          width,
          height,
          std::nullopt,
          std::nullopt};
}

AtlasRegion TextureAtlas::Upload(Page& page, SDL_Point at, SDL_Surface* surface, const SDL_Rect& part) {
  Write(page.texture, at, part.w, part.h, surface, part);
  return Place(page, at, part.w, part.h);
}

std::optional<std::pair<AtlasRegion, TextureAtlas::Spot>> TextureAtlas::Reserve(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  if (framesSinceAdd_ >= kSettleFrames) repackSpent_ = false;
  framesSinceAdd_ = 0;
  const int w = width + 2 * kGap, h = height + 2 * kGap;
  Page* chosen = nullptr;
  SDL_Point at{0, 0};
  // Too big to share a page with the white spot: a page of its own.
  if (w > pageSize_ || h > pageSize_ - kSpotRing) {
    chosen = NewPage(w, h);
  } else {
    for (Page& page : pages_) {
      if (!page.white) continue;
      if (const auto spot = page.Allocate(w, h)) {
        chosen = &page;
        at = *spot;
        break;
      }
    }
    // What does not fit the pages there are (the first one made, a screen's worth): a tall entry
    // (a panel) gets a page of about its own size, where a strip as wide as a page would cost many
    // times what it holds; others a new strip.
    const bool shared =
        std::any_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.white.has_value(); });
    if (!chosen && shared && h > pageSize_ / 4) {
      // Sides of a power of two put the entry's texture coordinates on exact texels, which the
      // software renderer, rounding them down to whole ones, would otherwise miss by one.
      chosen = NewPage(static_cast<int>(std::bit_ceil(static_cast<unsigned>(w))),
                       static_cast<int>(std::bit_ceil(static_cast<unsigned>(h))));
    } else if (!chosen) {
      chosen = NewSharedPage(h);
      if (chosen) at = *chosen->Allocate(w, h);
    }
  }
  if (!chosen) return std::nullopt;
  return std::pair{Place(*chosen, at, width, height), Spot{chosen->texture, at, width, height}};
}

namespace {

// The least inset from every edge within which all the part's pixels are opaque: the nearest an edge
// any translucent pixel lies, plus one. A rounded card's corners decide it; a picture with a
// translucent middle has none.
int OpaqueInset(const SDL_Surface* surface, const SDL_Rect& part) {
  int inset = 0;
  for (int y = 0; y < part.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      (part.y + y) * surface->pitch) +
                      part.x;
    const int fromRowEdge = std::min(y, part.h - 1 - y);
    for (int x = 0; x < part.w; ++x) {
      if ((row[x] >> 24) == 0xFF) continue;
      inset = std::max(inset, std::min({x, part.w - 1 - x, fromRowEdge}) + 1);
    }
  }
  return 2 * inset < std::min(part.w, part.h) ? inset : -1;
}

}  // namespace

int TextureAtlas::Fill(const Spot& spot, SDL_Surface* surface, const SDL_Rect& part) {
  SDL_Surface* converted = nullptr;
  if (surface && surface->format->format != kPixelFormat) {
    converted = SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
    surface = converted;
  }
  Write(spot.texture, spot.at, spot.width, spot.height, surface, part);
  // Only what filled the whole spot can be opaque throughout it.
  const int inset =
      surface && part.w == spot.width && part.h == spot.height ? OpaqueInset(surface, part) : -1;
  SDL_FreeSurface(converted);
  return inset;
}

std::optional<AtlasRegion> TextureAtlas::Add(SDL_Surface* surface, const SDL_Rect& part) {
  const auto reserved = Reserve(part.w, part.h);
  if (!reserved) return std::nullopt;
  AtlasRegion region = reserved->first;
  region.opaqueInset = Fill(reserved->second, surface, part);
  return region;
}

AtlasRegion TextureAtlas::White(const SDL_Texture* preferred) {
  const Page* any = nullptr;
  for (const Page& page : pages_) {
    if (!page.white) continue;
    if (page.texture == preferred) return *page.white;
    any = &page;
  }
  if (any) return *any->white;
  const Page* page = NewSharedPage(0);
  return page ? *page->white : AtlasRegion{};
}

TextureAtlas::Page* TextureAtlas::NewSharedPage(int atLeast) {
  // The driver fills a new texture whole, so a page costs its full size at once: the first holds a
  // screen's worth, and what spills over goes to a strip sized for it rather than another full page.
  const bool first =
      std::none_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.white.has_value(); });
  const int firstHeight = pageSize_ > 1024 ? pageSize_ / 2 : pageSize_;
  const int height = first ? std::max(firstHeight, std::min(pageSize_, atLeast + kSpotRing))
                           : std::min(pageSize_, std::max(pageSize_ / 4, atLeast + kSpotRing));
  Page* page = NewPage(pageSize_, height);
  if (!page) return nullptr;
  std::vector<Uint32> white(kSpot * kSpot, 0xFFFFFFFF);
  SDL_Surface* spot =
      SDL_CreateRGBSurfaceWithFormatFrom(white.data(), kSpot, kSpot, 32, kSpot * 4, kPixelFormat);
  AtlasRegion region = Upload(*page, *page->Allocate(kSpotRing, kSpotRing), spot, {0, 0, kSpot, kSpot});
  SDL_FreeSurface(spot);
  // Sample only the spot's inner texels, so that filtering never reaches its transparent border. An
  // area, not a point: the software renderer copies one-coloured rectangles and skips empty sources.
  const float texelU = (region.u1 - region.u0) / kSpot, texelV = (region.v1 - region.v0) / kSpot;
  region.u0 += texelU;
  region.u1 -= texelU;
  region.v0 += texelV;
  region.v1 -= texelV;
  page->white = region;
  return page;
}

void TextureAtlas::TrimBetweenFrames(std::span<SDL_Texture* const> drawnTextures, bool screenStill) {
  if (bytes_ > kBudgetBytes) {
    StartOver();
    return;
  }
  const auto drawnPages = std::count_if(pages_.begin(), pages_.end(), [&](const Page& page) {
    return std::find(drawnTextures.begin(), drawnTextures.end(), page.texture) != drawnTextures.end();
  });
  if (++framesSinceAdd_ >= kSettleFrames && drawnPages > 1 && !repackSpent_ && screenStill) {
    StartOver();
    repackSpent_ = true;
  }
}

void TextureAtlas::StartOver() {
  DropPages();
  ++generation_;
  framesSinceAdd_ = 0;  // packing the screen again is not news that would allow another start
}

void TextureAtlas::DropPages() {
  for (Page& page : pages_) SDL_DestroyTexture(page.texture);
  pages_.clear();
  bytes_ = 0;
}
