#include "platform/sdl/picture_cache.h"

#include <optional>
#include <string_view>

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <sstream>
#include <vector>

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

// The text of an attribute of the root element; none when it is missing.
std::optional<std::string_view> RootAttribute(const std::string& svg, std::string_view name) {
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
    const auto end = rest.find('"');
    if (end == std::string_view::npos) return std::nullopt;
    return rest.substr(0, end);
  }
  return std::nullopt;
}

// The numbers of an attribute that lists them apart by spaces ("0 0 400 500"); none unless there
// are exactly `count`.
std::optional<std::vector<float>> RootNumbers(const std::string& svg, std::string_view name, size_t count) {
  const auto text = RootAttribute(svg, name);
  if (!text) return std::nullopt;
  std::vector<float> numbers;
  std::string_view rest = *text;
  while (!rest.empty()) {
    if (rest[0] == ' ') {
      rest.remove_prefix(1);
      continue;
    }
    float value = 0;
    const auto [end, ec] = ReadDecimal(rest, value);
    if (ec != std::errc()) return std::nullopt;
    numbers.push_back(value);
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

// A number the root element states in an attribute (width="256", or with "px"); none when the
// attribute is missing or not a positive number.
std::optional<float> RootNumber(const std::string& svg, std::string_view name) {
  const auto text = RootAttribute(svg, name);
  if (!text) return std::nullopt;
  float value = 0;
  const auto [end, ec] = ReadDecimal(*text, value);
  const std::string_view unit(end, static_cast<size_t>(text->data() + text->size() - end));
  if (ec != std::errc() || value <= 0 || !(unit.empty() || unit == "px")) return std::nullopt;
  return value;
}

// The size the root element states (width="256" height="128", in pixels): the picture need not
// be drawn to learn it.
std::optional<Vector2> StatedSize(const std::string& svg) {
  const auto width = RootNumber(svg, "width"), height = RootNumber(svg, "height");
  if (!width || !height) return std::nullopt;
  return Vector2{*width, *height};
}

// The picture with its root's size and view replaced, so that it renders only the part from
// (x, y), width by height in the picture's units.
std::string PartOf(const std::string& svg, float x, float y, float width, float height) {
  const auto open = svg.find("<svg");
  const auto close = svg.find('>', open);
  std::string root = svg.substr(open, close - open);
  for (const std::string_view name : {"width", "height", "viewBox"}) {
    for (auto at = root.find(name); at != std::string::npos; at = root.find(name, at + 1)) {
      if (root[at - 1] != ' ' && root[at - 1] != '\n' && root[at - 1] != '\t') continue;
      if (root.compare(at + name.size(), 2, "=\"") != 0) continue;
      const auto end = root.find('"', at + name.size() + 2);
      if (end == std::string::npos) break;
      root.erase(at, end + 1 - at);
      break;
    }
  }
  const std::string w = ShortestDecimal(width), h = ShortestDecimal(height);
  root += " width=\"" + w + "\" height=\"" + h + "\" viewBox=\"" + ShortestDecimal(x) + " " +
          ShortestDecimal(y) + " " + w + " " + h + "\"";
  return svg.substr(0, open) + root + svg.substr(close);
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
    // Parts are rendered through the root's view, which must then be the picture's own units.
    const auto view = RootNumbers(source.svg, "viewBox", 4);
    const bool ownUnits =
        !view || ((*view)[0] == 0 && (*view)[1] == 0 && (*view)[2] == stated->x && (*view)[3] == stated->y);
    const auto stretch = [&](std::string_view attribute, float extent) -> std::optional<Stretch> {
      const auto ends = RootNumbers(source.svg, attribute, 2);
      if (!ends) return std::nullopt;
      if (!ownUnits || !((*ends)[0] > 0 && (*ends)[0] < (*ends)[1] && (*ends)[1] < extent)) {
        Debug::Log("Picture " + name + ": " + std::string(attribute) + " ignored, not a stretch within it");
        return std::nullopt;
      }
      return Stretch{(*ends)[0], (*ends)[1]};
    };
    source.stretchX = stretch("data-stretch-x", stated->x);
    source.stretchY = stretch("data-stretch-y", stated->y);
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

namespace {

// Each picture new to a frame renders on a thread of its own; the browser build has none, and
// renders each when the frame waits for it.
#if defined(__EMSCRIPTEN__)
constexpr auto kRenderLaunch = std::launch::deferred;
#else
constexpr auto kRenderLaunch = std::launch::async;
#endif

// A stretch is kept this many texels wide: alike columns, so that filtering at its ends reads
// nothing else.
constexpr int kNarrowTexels = 2;

// How one side of a picture is kept: the runs of its whole raster's pixels that are rendered, side
// by side, and where the narrowed stretch lies. The stretch keeps the columns just inside its start,
// so that they render with what comes before them.
struct Pieces {
  int from[2] = {}, length[2] = {};
  int count = 0;
  std::optional<NarrowedStretch> stretch;
  int kept() const { return length[0] + length[1]; }
};

Pieces Cut(int whole, float scale, const std::optional<PictureCache::Stretch>& stretch) {
  Pieces pieces;
  // A pixel clear of the stretch's ends on either side, where the picture's edges may still bleed in.
  const int left = stretch ? static_cast<int>(std::ceil(stretch->from * scale)) + 1 : 0;
  const int right = stretch ? static_cast<int>(std::floor(stretch->to * scale)) - 1 : 0;
  if (!stretch || right - left < 4 * kNarrowTexels || right >= whole) {
    pieces.count = 1;
    pieces.length[0] = whole;
    return pieces;
  }
  pieces.count = 2;
  pieces.from[0] = 0, pieces.length[0] = left + kNarrowTexels;
  pieces.from[1] = right, pieces.length[1] = whole - right;
  const float w = static_cast<float>(whole), k = static_cast<float>(pieces.kept());
  pieces.stretch =
      NarrowedStretch{static_cast<float>(left) / w, static_cast<float>(right) / w,
                      static_cast<float>(left) / k, static_cast<float>(left + kNarrowTexels) / k};
  return pieces;
}

// What a raster will be before it is rendered: its size, and how its sides are kept.
struct Plan {
  float scale = 1;
  bool wide = true;
  Pieces across, down;
  int width() const { return across.kept(); }
  int height() const { return down.kept(); }
  bool narrowed() const { return across.count > 1 || down.count > 1; }
};

// The size worked out as the renderer works it out for the whole picture (rounding up), so that
// the region reserved for it fits what comes.
Plan PlanFor(Vector2 size, int longestSide, const std::optional<PictureCache::Stretch>& stretchX,
             const std::optional<PictureCache::Stretch>& stretchY) {
  Plan plan;
  plan.wide = size.x >= size.y;
  plan.scale = static_cast<float>(longestSide) / (plan.wide ? size.x : size.y);
  const int width = std::max(1, static_cast<int>(std::ceil(size.x * plan.scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(size.y * plan.scale)));
  plan.across = Cut(width, plan.scale, stretchX);
  plan.down = Cut(height, plan.scale, stretchY);
  return plan;
}

// The raster as planned, made from the picture's text alone (so on any thread); null when it
// cannot be rendered.
SDL_Surface* Render(const std::string& svg, const Plan& plan, int longestSide) {
  if (!plan.narrowed()) return RenderSvg(svg, plan.wide ? longestSide : 0, plan.wide ? 0 : longestSide);
  SDL_Surface* kept =
      SDL_CreateRGBSurfaceWithFormat(0, plan.width(), plan.height(), 32, SDL_PIXELFORMAT_ABGR8888);
  if (!kept) return nullptr;
  const float scale = plan.scale;
  int y = 0;
  for (int r = 0; r < plan.down.count; ++r) {
    int x = 0;
    for (int c = 0; c < plan.across.count; ++c) {
      const int w = plan.across.length[c], h = plan.down.length[r];
      SDL_Surface* part = RenderSvg(PartOf(svg, static_cast<float>(plan.across.from[c]) / scale,
                                           static_cast<float>(plan.down.from[r]) / scale,
                                           static_cast<float>(w) / scale, static_cast<float>(h) / scale),
                                    w, h);
      // The renderer rounds its size up: a part a pixel short would leave a gap.
      const bool whole = part && part->w >= w && part->h >= h;
      if (whole) {
        SDL_Rect from{0, 0, w, h}, to{x, y, w, h};
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(part, &from, kept, &to);
      }
      SDL_FreeSurface(part);
      if (!whole) {
        SDL_FreeSurface(kept);
        return nullptr;
      }
      x += w;
    }
    y += plan.down.length[r];
  }
  return kept;
}

}  // namespace

PictureCache::~PictureCache() {
  for (Pending& p : pending_) SDL_FreeSurface(p.pixels.get());
}

void PictureCache::FinishPending() {
  for (Pending& p : pending_) {
    SDL_Surface* surface = p.pixels.get();
    if (surface) {
      const int inset = atlas_.Fill(p.spot, surface, {0, 0, surface->w, surface->h});
      auto& rasters = p.narrowed ? narrowedRasters_ : rasters_;
      if (const auto it = rasters.find({p.name, p.bucket}); it != rasters.end()) {
        it->second.opaqueInset = inset;
        // A narrowed raster's texels do not map onto the picture evenly, so its shape would mislead.
        if (findShapes_ && !p.narrowed) FindShape(*surface, &it->second);
      }
    } else {
      // Drawn clear this once, then not at all.
      atlas_.Fill(p.spot, nullptr, {});
      Debug::Log("Cannot rasterise picture " + p.name + " (" +
                 (Paths::AssetsDir() / "art" / (p.name + ".svg")).string() + ") at " +
                 std::to_string(p.bucket) + " px");
      sources_[p.name].usable = false;
      (p.narrowed ? narrowedRasters_ : rasters_).erase({p.name, p.bucket});
    }
    SDL_FreeSurface(surface);
  }
  pending_.clear();
}

void PictureCache::FindShape(SDL_Surface& surface, const AtlasRegion* raster) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return;
  PictureShape shape{FindFlatCore(*argb), FindVisibleHull(*argb)};
  SDL_FreeSurface(argb);
  if (shape.core || shape.hull) shapes_[raster] = std::move(shape);
}

const Vector2* PictureCache::NaturalSize(const std::string& name) {
  const Source& source = Load(name);
  return source.usable ? &source.size : nullptr;
}

const AtlasRegion* PictureCache::Get(const std::string& name, float pixelWidth, float pixelHeight,
                                     const void* site, bool narrowed) {
  if (atlas_.generation() != generation_) {
    rasters_.clear();
    shapes_.clear();
    narrowedRasters_.clear();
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
  narrowed = narrowed && (source.stretchX || source.stretchY);
  auto& rasters = narrowed ? narrowedRasters_ : rasters_;
  auto it = rasters.lower_bound({name, bucket});
  if (it != rasters.end() && it->first.first == name && it->first.second <= bucket * kReuseLargerBy) {
    return &it->second;
  }
  // The region is handed out at once and the picture rendered on a thread of its own, so that the
  // pictures new to a frame (all of the first one's) render side by side; FinishPending waits.
  const Plan plan = PlanFor(source.size, bucket, narrowed ? source.stretchX : std::nullopt,
                            narrowed ? source.stretchY : std::nullopt);
  auto reserved = atlas_.Reserve(plan.width(), plan.height());
  if (!reserved) {
    Debug::Log("Cannot rasterise picture " + name + " (" +
               (Paths::AssetsDir() / "art" / (name + ".svg")).string() + ") at " + std::to_string(bucket) +
               " px: " + SDL_GetError());
    sources_[name].usable = false;
    return nullptr;
  }
  AtlasRegion& region = reserved->first;
  region.acrossX = plan.across.stretch;
  region.acrossY = plan.down.stretch;
  pending_.push_back(
      {std::async(kRenderLaunch, [svg = source.svg, plan, bucket] { return Render(svg, plan, bucket); }),
       reserved->second, name, bucket, narrowed});
  return &rasters.emplace(std::make_pair(name, bucket), region).first->second;
}
