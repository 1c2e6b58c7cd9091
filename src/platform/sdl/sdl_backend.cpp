#include "platform/sdl/sdl_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/input.h"
#include "platform/os/log.h"
#include "platform/os/paths.h"
#include "platform/os/whole_file.h"
#include "platform/sdl/display_loss.h"
#include "platform/sdl/event_translator.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/game_area.h"
#include "platform/sdl/geometry_batch.h"
#include "platform/sdl/render_target.h"
#include "platform/sdl/retained_frame.h"
#include "platform/sdl/scene_painter.h"
#include "platform/sdl/sdl_audio_device.h"

namespace {

// The SDL libraries for as long as the backend lives: video only with a window, fonts, images.
class SdlLibraries {
 public:
  explicit SdlLibraries(bool video) : subsystems_(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) {}
  ~SdlLibraries() {
    if (ttf_) TTF_Quit();
    if (image_) IMG_Quit();
    if (sdl_) SDL_QuitSubSystem(subsystems_);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // also lets go of hints and other globals
  }
  SdlLibraries(const SdlLibraries&) = delete;
  SdlLibraries& operator=(const SdlLibraries&) = delete;

  bool Init(std::string& error) {
    sdl_ = SDL_InitSubSystem(subsystems_) == 0;
    if (!sdl_) {
      error = std::string("cannot open a window: no display (") + SDL_GetError() +
              "); use --headless to run without one";
      return false;
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
      error = std::string("cannot start the font renderer: ") + TTF_GetError();
      return false;
    }
    image_ = true;
    IMG_Init(IMG_INIT_PNG);
    return true;
  }

 private:
  Uint32 subsystems_;
  bool sdl_ = false, ttf_ = false, image_ = false;
};

// What can leave the renderer with another output size, or the window on a display of another density.
// Anything the player did since the last frame: the next frame is shown, even if it looks the same.
bool InputArrived() {
  for (const TouchState& t : Input::touches()) {
    if (t.phase != TouchPhase::Stationary) return true;
  }
  return false;
}

bool ChangesOutput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          return true;
        default:
          return false;
      }
    case SDL_DISPLAYEVENT:
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      return true;
    default:
      return false;
  }
}

}  // namespace

struct SdlBackend::Impl {
  explicit Impl(const SdlOptions& o) : options(o), libraries(!o.offscreen) {}

  // Members in the order they must be built; they are taken down in reverse.
  SdlOptions options;
  std::unique_ptr<DisplayLossWatch> displayWatch;  // until SDL has let go of the display
  SdlLibraries libraries;
  std::unique_ptr<RenderTarget> target;
  std::unique_ptr<ScenePainter> painter;
  std::unique_ptr<RetainedFrame> retained;  // none on SDL's software renderer
  std::unique_ptr<SdlAudioDevice> audio;
  std::unique_ptr<EventTranslator> events;
  std::unique_ptr<FramePacer> pacer;
  GeometryBatch frame;
  GameArea area;            // where the next frame goes
  GameArea drawnArea;       // where the last one went
  GeometryBatch shown;      // the frame before, to tell whether anything changed
  bool mustPresent = true;  // the window lost its picture (uncovered, resized) or was never drawn
  ScenePainter::ContentVersion shownContent;  // the painter's content version of the frame before
  FrameStats stats;
  bool frameDrawn = false;
  bool audioPending = false;   // opened once the first frame is up: a missing sound card is slow to find
  bool frameOnTarget = false;  // the last frame is still in the renderer's target (not yet presented away)
  bool drawingLost = false;    // no renderer until the device comes back

  // Everything that holds the renderer's textures, in the order it was made.
  bool OpenDrawing(std::string& error) {
    target = options.offscreen ? RenderTarget::OpenOffscreen(options.width, options.height, error)
                               : RenderTarget::OpenWindow(options.width, options.height, options.fullscreen,
                                                          options.vsync, error);
    if (!target) return false;
    painter = ScenePainter::Create(target->renderer(), Paths::AssetsDir() / "fonts", error);
    if (!painter) return false;
    // SDL's own software renderer steps texture coordinates from where a clip starts, so a region
    // drawn again would not match the frame around it: it draws every frame whole.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target->renderer(), &info);
    if (options.keepFrames && !(info.flags & SDL_RENDERER_SOFTWARE))
      retained = std::make_unique<RetainedFrame>(target->renderer());
    return true;
  }

  // The textures go before their renderer, the renderer before its window; the frames recorded
  // name textures that are gone.
  void CloseDrawing() {
    retained.reset();
    painter.reset();
    target.reset();
    frame.Clear();
    shown.Clear();
    shownContent = {};
  }

  void UpdateArea() {
    const SDL_Point output = target->outputSize();
    area = GameArea::FitPortrait(output.x, output.y);
    Screen::SetSize(area.width, area.height);
    Screen::SetOrigin({static_cast<float>(area.x), static_cast<float>(area.y)});
    const SDL_FPoint perPoint = target->pixelsPerPoint();
    events->SetMapping(area, {perPoint.x, perPoint.y},
                       {static_cast<float>(output.x), static_cast<float>(output.y)});
  }

  // One line for bug reports: what draws the game, and where.
  void LogSetup() const {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(target->renderer(), &info);
    const SDL_Point output = target->outputSize();
    const std::string size = std::to_string(output.x) + "x" + std::to_string(output.y);
    Debug::Log(options.offscreen ? "Drawing off screen at " + size + " pixels"
                                 : "Drawing in a window of " + size + " pixels with " + info.name +
                                       ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync"));
  }

  // The frame into the window: through the kept last frame where little changed, or whole.
  FrameStats Submit(bool whole) {
    SDL_Renderer* renderer = target->renderer();
    // SDL resets the viewport on a resize event, which can report a size the window has already
    // left behind when resizes come quickly; the whole output is always right.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    // Only letterbox bars need clearing: the backdrop covers the game's area.
    const SDL_Point output = target->outputSize();
    const bool barsShow =
        drawnArea.x > 0 || drawnArea.y > 0 || drawnArea.width < output.x || drawnArea.height < output.y;
    if (barsShow || !frame.hasBackdrop()) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
    }
    const SDL_Rect clip{drawnArea.x, drawnArea.y, drawnArea.width, drawnArea.height};
    SDL_RenderSetClipRect(renderer, &clip);
    const FrameStats submitted =
        whole || !retained ? frame.Submit(renderer) : retained->Draw(frame, drawnArea);
    SDL_RenderSetClipRect(renderer, nullptr);
    return submitted;
  }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string& error) {
  auto impl = std::make_unique<Impl>(options);
  if (!impl->libraries.Init(error)) return nullptr;
  if (!impl->OpenDrawing(error)) return nullptr;
  if (impl->target->window()) impl->displayWatch = std::make_unique<DisplayLossWatch>(options.onDisplayLost);
  impl->audioPending = options.audio;
  impl->events = std::make_unique<EventTranslator>();
  impl->pacer = std::make_unique<FramePacer>(impl->target->refreshHz(), options.capFrameRate);
  impl->UpdateArea();
  impl->LogSetup();

  std::unique_ptr<SdlBackend> backend(new SdlBackend(std::move(impl)));
  Screen::SetReader(backend.get());
  return backend;
}

SdlBackend::~SdlBackend() {
  Screen::SetReader(nullptr);
  if (impl_->audio) Audio::SetDevice(nullptr);
}

void SdlBackend::PumpEvents() {
  if (impl_->audioPending && impl_->frameDrawn) {
    impl_->audioPending = false;
    impl_->audio = SdlAudioDevice::Open();
    if (impl_->audio) Audio::SetDevice(impl_->audio.get());
  }
  // Off screen nothing happens to a window; without a renderer there is no window to hear from.
  if (impl_->drawingLost || !impl_->target->window()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Before the event is handled: a touch that follows a resize in the same batch maps to the new area.
    const bool resized = ChangesOutput(event);
    if (resized) {
      impl_->UpdateArea();
      if (impl_->retained) impl_->retained->Forget();  // a lost render target takes the kept frame with it
    }
    if (resized || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED))
      impl_->mustPresent = true;
    impl_->events->Handle(event);
    if (impl_->events->TakeFullScreenRequest()) {
      impl_->target->ToggleFullScreen();
      impl_->UpdateArea();
    }
  }
}

void SdlBackend::Draw(Scene& scene) {
  Impl& d = *impl_;
  if (d.drawingLost) {
    d.stats = {};
    d.stats.presented = false;
    d.pacer->FramePresented();
    return;
  }
  d.painter->TrimBetweenFrames(d.frame, d.frameDrawn && !d.stats.presented);
  d.UpdateArea();
  const bool sameArea = d.frameDrawn && d.drawnArea.x == d.area.x && d.drawnArea.y == d.area.y &&
                        d.drawnArea.width == d.area.width && d.drawnArea.height == d.area.height;
  d.drawnArea = d.area;
  std::swap(d.frame, d.shown);
  d.frame.Clear();
  d.painter->Paint(scene, d.drawnArea, d.frame);
  // A still screen (a paused game, a settled summary) is not drawn again: the window keeps showing
  // the last picture until something moves, input comes or the window needs it.
  const ScenePainter::ContentVersion content = d.painter->contentVersion();
  const bool sameContent = content == d.shownContent;
  d.shownContent = content;
  if (!sameContent && d.retained) d.retained->Forget();
  if (sameArea && sameContent && !d.mustPresent && !InputArrived() && d.frame.SameAs(d.shown)) {
    d.stats = {};
    d.stats.presented = false;
    d.pacer->FramePresented();
    return;
  }
  d.mustPresent = false;
  d.stats = d.Submit(false);
  d.frameDrawn = true;
  SDL_RenderPresent(d.target->renderer());
  // A window's back buffer is gone once presented; memory keeps its picture.
  d.frameOnTarget = d.options.offscreen;
  d.pacer->FramePresented();
}

bool SdlBackend::quitRequested() const { return impl_->events->quitRequested(); }

// What the lost device held cannot be let go of cleanly any more; while it is away the calls that
// let go of it do nothing, so everything goes at once here rather than once it is back.
void SdlBackend::DrawingLost() {
  Impl& d = *impl_;
  if (d.drawingLost) return;
  Debug::Log("The drawing context was lost: a run is paused, and nothing is drawn until it is back");
  Input::QueueFocusLost();
  d.CloseDrawing();
  d.drawingLost = true;
  d.frameOnTarget = false;
}

bool SdlBackend::RestoreDrawing(std::string& error) {
  Impl& d = *impl_;
  if (!d.drawingLost) return true;
  if (!d.OpenDrawing(error)) {
    d.CloseDrawing();
    Debug::Log("The drawing context is back, but the game cannot draw in it: " + error);
    return false;
  }
  d.drawingLost = false;
  d.mustPresent = true;
  d.UpdateArea();
  Debug::Log("The drawing context is back: the pictures are made again");
  d.LogSetup();
  return true;
}

std::optional<Picture> SdlBackend::ReadPixels(int x, int y, int w, int h) {
  Impl& d = *impl_;
  if (!d.frameDrawn || d.drawingLost) return std::nullopt;
  const GameArea& area = d.drawnArea;
  const int left = std::max(x, 0), bottom = std::max(y, 0);
  const int right = std::min(x + w, area.width), top = std::min(y + h, area.height);
  if (right <= left || top <= bottom) return std::nullopt;
  Picture picture;
  picture.width = right - left;
  picture.height = top - bottom;
  try {
    picture.rgb.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3);
  } catch (const std::bad_alloc&) {
    Debug::Log("No memory to read the screen back at " + std::to_string(picture.width) + "x" +
               std::to_string(picture.height));
    return std::nullopt;
  }
  const SDL_Rect rect{area.x + left, area.y + area.height - top, picture.width, picture.height};
  if (!d.frameOnTarget && d.retained &&
      d.retained->ReadPixels(rect, SDL_PIXELFORMAT_RGB24, picture.rgb.data(), picture.width * 3)) {
    return picture;
  }
  if (!d.frameOnTarget) {
    d.Submit(true);  // the same triangles again, into the back buffer, not to be presented
    d.frameOnTarget = true;
  }
  if (SDL_RenderReadPixels(d.target->renderer(), &rect, SDL_PIXELFORMAT_RGB24, picture.rgb.data(),
                           picture.width * 3) != 0) {
    Debug::Log(std::string("Cannot read the screen back: ") + SDL_GetError());
    return std::nullopt;
  }
  return picture;
}

namespace {

// Encoded in memory and written in one go, so that a full disk is seen: SDL_image does not report
// a failed flush of its own file.
std::optional<std::string> EncodePNG(const Picture& picture, const std::filesystem::path& file) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() < static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3) {
    return std::nullopt;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgb.data()), picture.width,
                                         picture.height, 24, picture.width * 3, SDL_PIXELFORMAT_RGB24);
  std::string png;
  SDL_RWops* sink = SDL_AllocRW();
  if (sink) {
    sink->hidden.unknown.data1 = &png;
    sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
      static_cast<std::string*>(rw->hidden.unknown.data1)
          ->append(static_cast<const char*>(data), size * count);
      return count;
    };
    sink->close = [](SDL_RWops* rw) {
      SDL_FreeRW(rw);
      return 0;
    };
  }
  const bool encoded = surface && sink && IMG_SavePNG_RW(surface, sink, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) {
    Debug::Log("Cannot encode " + file.string() + ": " + IMG_GetError());
    return std::nullopt;
  }
  return png;
}

}  // namespace

// The game's own pictures go in its own folders, where whatever stands under their names is
// replaced rather than written through.
bool SdlBackend::WritePNG(const Picture& picture, const std::filesystem::path& file) {
  const std::optional<std::string> png = EncodePNG(picture, file);
  if (!png) return false;
  if (const std::optional<std::string> failure = ReplaceFileWith(file, *png)) {
    Debug::Log("Cannot save the picture: " + *failure);
    return false;
  }
  return true;
}

// A screenshot goes where the player asked, a device or a pipe too, as any program's output would.
bool SdlBackend::SaveScreenshot(const std::filesystem::path& file) {
  const auto picture = ReadPixels(0, 0, impl_->drawnArea.width, impl_->drawnArea.height);
  const std::optional<std::string> png = picture ? EncodePNG(*picture, file) : std::nullopt;
  if (!png) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png->data(), static_cast<std::streamsize>(png->size()));
  out.close();
  if (out.fail()) Debug::Log("Cannot write " + file.string());
  return !out.fail();
}

FrameStats SdlBackend::lastFrameStats() const { return impl_->stats; }

double SdlBackend::refreshHz() const { return impl_->pacer->refreshHz(); }
