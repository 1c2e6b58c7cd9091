#include "setup/SoundToggles.h"

#include "menu/UIManager.h"
#include "setup/Widgets.h"

Image& MusicToggle(Scene& scene, Transform& parent, Vector2 at, UIManager& ui) {
  ui.musicOnImg = {"icon_music_on"};
  ui.musicOffImg = {"icon_music_off"};
  Image& icon = ToggleButton(scene, "Music", parent, at, "icon_music_on", [&ui] { ui.MusicBtn(); });
  ui.musicBtnImg = icon;
  return icon;
}

Image& SoundsToggle(Scene& scene, Transform& parent, Vector2 at, UIManager& ui) {
  ui.sfxOnImg = {"icon_sfx_on"};
  ui.sfxOffImg = {"icon_sfx_off"};
  Image& icon = ToggleButton(scene, "Sfx", parent, at, "icon_sfx_on", [&ui] { ui.SfxBtn(); });
  ui.sfxBtnImg = icon;
  return icon;
}
