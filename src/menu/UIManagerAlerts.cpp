/*
 * Fills the menu's alert panels with text and plays the animator state named for each one. Labels,
 * objects and animators that are not set are skipped, so a missing one does not stop the others.
 */
#include <string>

#include "menu/UIManager.h"
#include "platform/core/game_object.h"

namespace {

void SetText(Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

}  // namespace

void UIManager::Play(const char* state) {
  if (myAnim) myAnim->Play(state);
}

void UIManager::PlayPreview(const char* state) {
  if (playerAnimatior) playerAnimatior->Play(state);
}

void UIManager::ShowAlertMsg(const std::string& msgTitle, const std::string& msgToShow, bool isLevel) {
  // The message label and the level panel share one alert, and isLevel chooses which of the two is
  // active.
  if (alertMsg) alertMsg->gameObject().SetActive(!isLevel);
  if (LevelStuffPanel) LevelStuffPanel->SetActive(isLevel);
  SetText(alertTitle, msgTitle);
  SetText(alertMsg, msgToShow);
  Play("ShowAlertMsg");
}

void UIManager::ShowBigAlertMsg(const std::string& msgTitle, const std::string& msgToShow,
                                const std::string& statsValueMsg) {
  SetText(bisgMsgalertTitle, msgTitle);
  SetText(bisgMsgalertMsg, msgToShow);
  SetText(statsMsgTxt, statsValueMsg);
  Play("BigAlertMsg");
}

void UIManager::ShowLinkAlertPanel() { Play("ShowLinksPanel"); }

void UIManager::ShowLinkAlertPanel(const std::string& msgTitle, const std::string& msgToShow,
                                   const std::string& address, const std::string& colorCode) {
  // An empty argument keeps what an earlier call left. The link and quest code stored here are the
  // ones VisitLink opens and saves.
  if (!msgTitle.empty()) SetText(linkPanelTitleTxt, msgTitle);
  if (!msgToShow.empty()) SetText(linkMsgPanelTxt, msgToShow);
  if (!address.empty()) link = address;
  if (!colorCode.empty()) linkColorQuestCode = colorCode;
  if (linkBtn) linkBtn->SetActive(true);
  Play("ShowLinksPanel");
}
