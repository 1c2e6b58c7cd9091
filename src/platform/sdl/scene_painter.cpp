/*
 * Records one frame of a scene as triangles in a batch, seen through the object tagged MainCamera.
 * Paint collects the drawables into a list, looks from its end for opaque images that hide what
 * came earlier, and passes the rest in list order to the painter for their kind. The atlas and the
 * picture, glyph, text and raw image stores outlive the frame, so Paint tells the picture and text
 * stores of each new frame before the first drawable, and has pending pictures finished after the
 * last.
 */
#include "platform/sdl/scene_painter.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "platform/core/draw.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/os/log.h"
#include "platform/sdl/paint_context.h"
#include "platform/sdl/ui_painters.h"
#include "platform/sdl/world_painters.h"

namespace {

constexpr Color kSpaceFloor{0x03 / 255.0f, 0x04 / 255.0f, 0x0c / 255.0f, 1};

// The casts are unchecked, so a drawable's kind must match the real type of its component. The
// rect is dereferenced only for images, raw images and labels, which must therefore have one.
void PaintOne(PaintContext& paint, const Drawable& d) {
  switch (d.kind) {
    case DrawableKind::Sprite:
      PaintSprite(paint, static_cast<const SpriteRenderer&>(*d.component));
      break;
    case DrawableKind::Trail:
      PaintTrail(paint, static_cast<const TrailRenderer&>(*d.component));
      break;
    case DrawableKind::Line:
      PaintLine(paint, static_cast<const LineRenderer&>(*d.component));
      break;
    case DrawableKind::Image:
      PaintImage(paint, static_cast<const Image&>(*d.component), *d.rect);
      break;
    case DrawableKind::RawImage:
      PaintRawImage(paint, static_cast<const RawImage&>(*d.component), *d.rect);
      break;
    case DrawableKind::Label:
      PaintLabel(paint, static_cast<const Label&>(*d.component), *d.rect);
      break;
  }
}

// The last opaque panel over the whole area: nothing drawn before it can be seen, the backdrop
// included, so drawing starts there.
std::optional<size_t> LastCover(const std::vector<Drawable>& drawables, const WorldView& view) {
  // The test comes before the decrement, so the unsigned index never wraps inside the loop: three
  // drawables give 2, 1, 0, and an empty list gives none.
  for (size_t i = drawables.size(); i-- > 0;) {
    const Drawable& d = drawables[i];
    if (d.kind == DrawableKind::Image && HidesTheArea(view, static_cast<const Image&>(*d.component), *d.rect))
      return i;
  }
  return std::nullopt;
}

// The last opaque band across the top from `from` on, and its lower edge: what is drawn before it
// is hidden above that edge.
std::optional<std::pair<size_t, float>> LastTopBand(const std::vector<Drawable>& drawables, size_t from,
                                                    const WorldView& view) {
  for (size_t i = drawables.size(); i-- > from;) {
    const Drawable& d = drawables[i];
    if (d.kind != DrawableKind::Image) continue;
    if (const auto bottom = HiddenTopBand(view, static_cast<const Image&>(*d.component), *d.rect))
      return std::pair{i, *bottom};
  }
  return std::nullopt;
}

// Whether pictures drawn in parts line up (see PaintContext::partsLineUp).
bool PartsLineUp(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  // A renderer that cannot be queried gets the same answer as the software one: false.
  return SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

// The atlas is built before the stores that take a reference to it, and the glyphs before the
// text; the order of the fields in the class decides this, not the order written here.
ScenePainter::ScenePainter(SDL_Renderer* renderer)
    : partsLineUp_(PartsLineUp(renderer)),
      atlas_(renderer),
      pictures_(atlas_, partsLineUp_),
      glyphs_(atlas_),
      text_(glyphs_, atlas_),
      rawImages_(renderer) {}

std::unique_ptr<ScenePainter> ScenePainter::Create(SDL_Renderer* renderer,
                                                   const std::filesystem::path& fontsDir,
                                                   std::string& error) {
  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<ScenePainter> painter(new ScenePainter(renderer));
  if (!painter->glyphs_.Open(fontsDir, error)) return nullptr;
  return painter;
}

void ScenePainter::Paint(const Scene& scene, const GameArea& area, GeometryBatch& batch) {
  const GameObject* cameraObject = scene.FindWithTag("MainCamera");
  const Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
  // The size is a divisor below, so zero must not get past here. The batch is then left as it
  // came, and the log line appears once in the painter's life.
  if (!camera || camera->orthographicSize <= 0) {
    if (!reportedNoCamera_)
      Debug::Log("Nothing to draw: the scene " + scene.name() + " has no usable MainCamera");
    reportedNoCamera_ = true;
    return;
  }
  const float left = static_cast<float>(area.x), top = static_cast<float>(area.y);
  const float width = static_cast<float>(area.width), height = static_cast<float>(area.height);
  // The camera's size is half the height it sees: an area 1280 pixels high with size 5 gives 128
  // pixels per world unit.
  PaintContext paint{batch,
                     atlas_,
                     pictures_,
                     text_,
                     rawImages_,
                     {camera->transform().position(),
                      height / (2 * camera->orthographicSize),
                      {left + width / 2, top + height / 2},
                      {left, top, width, height}},
                     Time::time()};
  // A new scene shows other pictures: the last one's are let go rather than kept beside them.
  if (scene.name() != paintedScene_) {
    if (!paintedScene_.empty()) atlas_.StartOver();
    paintedScene_ = scene.name();
  }
  paint.partsLineUp = partsLineUp_;
  CollectDrawables(scene, drawables_);
  const std::optional<size_t> cover = LastCover(drawables_, paint.view);
  // The search stops at the cover, since a band before it is itself hidden.
  const auto band = LastTopBand(drawables_, cover.value_or(0), paint.view);
  if (band) paint.hiddenAbove = band->second;
  if (!cover) {
    SetBackdropGradient(paint, left, top, left + width, top + height,
                        ToSdlColor(camera->backgroundColor.WithAlpha(1)), ToSdlColor(kSpaceFloor));
  }
  DrawnText::BeginFrame();
  pictures_.NextFrame(std::max(width, height));
  text_.NextFrame(std::max(width, height));
  for (size_t i = cover.value_or(0); i < drawables_.size(); ++i) {
    // The limit holds only for what lies under the band. With the cover at 2 and the band at 5,
    // drawables 2 to 4 are painted with it, and from 5 on nothing counts as hidden.
    if (band && i == band->first) paint.hiddenAbove = -std::numeric_limits<float>::infinity();
    PaintOne(paint, drawables_[i]);
  }
  pictures_.FinishPending();
}

void ScenePainter::TrimBetweenFrames(const GeometryBatch& lastFrame, bool lastFrameStill) {
  atlas_.TrimBetweenFrames(lastFrame.textures(), lastFrameStill);
  rawImages_.TrimBetweenFrames();
}
