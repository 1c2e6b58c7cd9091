/*
 * Decides at the start whether a colour can be chosen, and builds the message that tells how to
 * unlock it. Both message methods share QuestText and differ only in the panel they open.
 */
#include "menu/ColorCheckAvailabilty.h"

#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"

void ColorCheckAvailabilty::Start() {
  // The key is the button's own name followed by the quest suffix; only its presence counts, not
  // its value.
  if (!PlayerPrefs::HasKey(colorSelectBtnl->gameObject().name + std::string(Keys::QUEST))) return;
  colorSelectBtnl->SetEnabled(true);
  lockBtn->gameObject().SetActive(false);
}

std::string ColorCheckAvailabilty::QuestText(const std::string& msg) const {
  const std::string& code = btnColor->gameObject().name;
  std::string text;
  for (const char c : msg) {
    if (c >= '0' && c <= '9') {
      // Digits are wrapped one by one, so 12 becomes two coloured pieces side by side.
      text += "<color=#" + code + ">" + c + "</color>";
    } else {
      text += c;
    }
  }
  return text + " to <color=#E9C402FF>unlock</color> this <color=#" + code + ">color</color>";
}

void ColorCheckAvailabilty::ShowQuestMsgToUnlockColor(const std::string& msg) {
  uiManScript->ShowAlertMsg("Locked!", QuestText(msg), false);
}

void ColorCheckAvailabilty::ShowQuestLinkMsgToUnlockColor(const std::string& msg) {
  uiManScript->ShowLinkAlertPanel("Locked!", QuestText(msg), link, btnColor->gameObject().name);
}
