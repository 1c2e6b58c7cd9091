/*
 * Builds the music and sound buttons and the notice line, and hands each finished part to the
 * UIManager. A tap calls back into that same UIManager.
 */
#include "setup/SoundToggles.h"

#include "menu/SettingNotice.h"
#include "menu/UIManager.h"
#include "setup/Layout.h"
#include "setup/Look.h"
#include "setup/Widgets.h"

Image& MusicToggle(Scene& scene, Transform& parent, Vector2 at, UIManager& ui) {
  ui.musicOnImg = {"icon_music_on"};
  ui.musicOffImg = {"icon_music_off"};
  // The callback holds `ui` by reference, so the UIManager must outlive the button. The starting
  // icon is the "on" picture.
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

void SettingNoticeLine(Scene& scene, Transform& canvas, UIManager& ui, float y, int sortingOrder) {
  GameObject& holder = MakeRect(scene, "SettingNotice", canvas, layout::kMiddle, {0, 0},
                                {look::kReferenceWidth, look::kReferenceHeight});
  holder.AddComponent<Canvas>().sortingOrder = sortingOrder;
  auto& notice = holder.AddComponent<SettingNotice>();
  constexpr Vector2 kLine{420, 90};
  Image& back = MakeImage(scene, "Line", holder.transform(), layout::kMiddle, {0, y}, kLine, "chip");
  Label& text = MakeLabel(scene, "Text", back.transform(), layout::kMiddle, {0, -2}, kLine, 50);
  // Only the line is hidden. The SettingNotice sits on the holder, which stays active, and reaches
  // the line through the references set below.
  back.gameObject().SetActive(false);
  notice.line = back.gameObject();
  notice.back = back;
  notice.text = text;
  ui.settingNotice = notice;
}
