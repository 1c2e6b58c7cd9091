#include "platform/sdl/window_manager.h"

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <span>
#include <string>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// Xlib as SDL loaded it: the game does not link it, SDL opens it at run time for its X11 driver.
class Xlib {
 public:
  Xlib() : library_(dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD)) {
    if (!library_) return;
    Find(internAtom, "XInternAtom");
    Find(selectionOwner, "XGetSelectionOwner");
    Find(defaultScreen, "XDefaultScreen");
    Find(rootWindow, "XRootWindow");
    Find(getProperty, "XGetWindowProperty");
    Find(xFree, "XFree");
  }
  ~Xlib() {
    if (library_) dlclose(library_);
  }
  Xlib(const Xlib&) = delete;
  Xlib& operator=(const Xlib&) = delete;

  bool usable() const {
    return internAtom && selectionOwner && defaultScreen && rootWindow && getProperty && xFree;
  }

  // The atoms or windows in a property of the root window; empty when it is not there.
  template <typename Visit>
  void ReadRootList(Display* display, const char* property, Atom type, Visit visit) const {
    const Window root = rootWindow(display, defaultScreen(display));
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (getProperty(display, root, internAtom(display, property, False), 0, 4096, False, type, &actualType,
                    &format, &count, &after, &data) != Success)
      return;
    if (data && actualType == type && format == 32) {
      // Format 32 arrives as longs, whatever the size of a long.
      visit(std::span<const unsigned long>(reinterpret_cast<const unsigned long*>(data), count));
    }
    if (data) xFree(data);
  }

  Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
  Window (*selectionOwner)(Display*, Atom) = nullptr;
  int (*defaultScreen)(Display*) = nullptr;
  Window (*rootWindow)(Display*, int) = nullptr;
  int (*getProperty)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                     unsigned long*, unsigned char**) = nullptr;
  int (*xFree)(void*) = nullptr;

 private:
  template <typename F>
  void Find(F& function, const char* name) {
    function = reinterpret_cast<F>(dlsym(library_, name));
  }

  void* library_;
};

bool X11FullScreenIsAnswered(Display* display) {
  const Xlib x;
  if (!x.usable()) return true;  // nothing to ask: leave it to SDL
  // A window manager holds the WM_Sn selection, or at least names itself on the root window. Its
  // list of features alone proves nothing: one that has gone away can leave it behind.
  const std::string selection = "WM_S" + std::to_string(x.defaultScreen(display));
  bool running = x.selectionOwner(display, x.internAtom(display, selection.c_str(), False)) != None;
  x.ReadRootList(display, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW,
                 [&](std::span<const unsigned long> windows) { running = running || !windows.empty(); });
  if (!running) return false;
  const Atom fullScreen = x.internAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  bool supported = false;
  x.ReadRootList(display, "_NET_SUPPORTED", XA_ATOM, [&](std::span<const unsigned long> atoms) {
    for (unsigned long atom : atoms) supported = supported || atom == fullScreen;
  });
  return supported;
}

#endif

}  // namespace

bool FullScreenIsAnswered(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return X11FullScreenIsAnswered(info.info.x11.display);
#endif
  return true;  // the other drivers' compositors always take the request
}
