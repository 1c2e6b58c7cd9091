#include "platform/sdl/picture_cache.h"

#include <optional>
#include <string_view>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/decimal.h"
#include "platform/os/log.h"
#include "platform/os/paths.h"
#include "platform/sdl/size_buckets.h"

namespace {

// A folder opens as a stream that reads nothing, so only a regular file counts.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A number the root element states in an attribute (width="256", or with "px"); none when the
// attribute is missing or not a positive number.
std::optional<float> RootNumber(const std::string& svg, std::string_view name) {
  const auto open = svg.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const auto close = svg.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string_view root(svg.data() + open, close - open);
  for (auto at = root.find(name); at != std::string_view::npos; at = root.find(name, at + 1)) {
    if (root[at - 1] != ' ' && root[at - 1] != '\n' && root[at - 1] != '\t') continue;
    std::string_view rest = root.substr(at + name.size());
    if (rest.size() < 2 || rest[0] != '=' || rest[1] != '"') continue;
    rest.remove_prefix(2);
    float value = 0;
    const auto [end, ec] = ReadDecimal(rest, value);
    const std::string_view unit(end, static_cast<size_t>(rest.data() + rest.size() - end));
    if (ec != std::errc() || value <= 0 || !(unit.rfind("\"", 0) == 0 || unit.rfind("px\"", 0) == 0))
      return std::nullopt;
    return value;
  }
  return std::nullopt;
}

// The size the root element states (width="256" height="128", in pixels): the picture need not
// be drawn to learn it.
std::optional<Vector2> StatedSize(const std::string& svg) {
  const auto width = RootNumber(svg, "width"), height = RootNumber(svg, "height");
  if (!width || !height) return std::nullopt;
  return Vector2{*width, *height};
}

SDL_Surface* RenderSvg(const std::string& svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;  // nothing to read (an empty file)
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return surface;
}

}  // namespace

const PictureCache::Source& PictureCache::Load(const std::string& name) {
  if (auto it = sources_.find(name); it != sources_.end()) return it->second;
  Source& source = sources_[name];
  const auto path = Paths::AssetsDir() / "art" / (name + ".svg");
  auto svg = ReadFile(path);
  if (!svg) {
    Debug::Log("Missing picture " + name + ": cannot read " + path.string());
    return source;
  }
  if (svg->empty()) {
    Debug::Log("Empty picture " + name + ": " + path.string() + " holds nothing");
    return source;
  }
  source.svg = std::move(*svg);
  source.rasterLimit = RootNumber(source.svg, "data-raster-limit").value_or(0);
  if (const std::optional<Vector2> stated = StatedSize(source.svg)) {
    source.size = *stated;
    source.usable = true;
    return source;
  }
  SDL_Surface* natural = RenderSvg(source.svg, 0, 0);
  if (!natural || natural->w <= 0 || natural->h <= 0) {
    Debug::Log("Unreadable picture " + name + " (" + path.string() + "): " + SDL_GetError());
  } else {
    source.size = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
    source.usable = true;
  }
  SDL_FreeSurface(natural);
  return source;
}

std::optional<PictureCache::Raster> PictureCache::Rasterise(const Source& source, int longestSide) {
  const bool wide = source.size.x >= source.size.y;
  SDL_Surface* surface = RenderSvg(source.svg, wide ? longestSide : 0, wide ? 0 : longestSide);
  if (!surface) return std::nullopt;
  const auto region = atlas_.Add(surface, {0, 0, surface->w, surface->h});
  std::optional<Raster> raster;
  if (region) raster = Raster{*region, {}};
  if (region && findShapes_) {
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
      raster->shape = {FindFlatCore(*argb), FindVisibleHull(*argb)};
      SDL_FreeSurface(argb);
    }
  }
  SDL_FreeSurface(surface);
  return raster;
}

const Vector2* PictureCache::NaturalSize(const std::string& name) {
  const Source& source = Load(name);
  return source.usable ? &source.size : nullptr;
}

const AtlasRegion* PictureCache::Get(const std::string& name, float pixelWidth, float pixelHeight,
                                     const void* site) {
  if (atlas_.generation() != generation_) {
    rasters_.clear();
    shapes_.clear();
    generation_ = atlas_.generation();
  }
  const Source& source = Load(name);
  if (!source.usable) return nullptr;
  // Enough pixels for both sides: a picture stretched out of its proportions is sharp along both.
  const float scale = std::max(pixelWidth / source.size.x, pixelHeight / source.size.y);
  // Nothing is sharper than the screen can show, however far it is stretched; a soft picture (a
  // glow, a haze) that says so is drawn from a small raster that the screen stretches.
  float asked = std::min(scale * std::max(source.size.x, source.size.y), largestSide_);
  if (source.rasterLimit > 0) asked = std::min(asked, source.rasterLimit);
  const float longest = site ? hold_.Pixels(site, asked) : asked;
  const int bucket = PictureSideBucket(longest);
  auto it = rasters_.lower_bound({name, bucket});
  if (it != rasters_.end() && it->first.first == name && it->first.second <= bucket * kReuseLargerBy) {
    return &it->second;
  }
  auto raster = Rasterise(source, bucket);
  if (!raster) {
    Debug::Log("Cannot rasterise picture " + name + " (" +
               (Paths::AssetsDir() / "art" / (name + ".svg")).string() + ") at " + std::to_string(bucket) +
               " px: " + SDL_GetError());
    sources_[name].usable = false;
    return nullptr;
  }
  const AtlasRegion* region = &rasters_.emplace(std::make_pair(name, bucket), raster->region).first->second;
  if (raster->shape.core || raster->shape.hull) shapes_.emplace(region, std::move(raster->shape));
  return region;
}
