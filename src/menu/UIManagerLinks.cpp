/*
 * Handles the menu's link panel and the detail boxes of the power-up buttons. ShowRateUsPanel
 * stores an address and a colour code through ShowLinkAlertPanel, and VisitLink then uses both, so
 * a panel has to be shown before the visit.
 */
#include <string>

#include "menu/ColorChanger.h"
#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/core/ui.h"
#include "platform/os/url.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"

namespace {

// The detail box of the tapped button: the nearest animator on it or above it.
Animator* TappedDetailBox() {
  GameObject* tapped = UI::lastTapped();
  return tapped ? tapped->GetComponentInParent<Animator>() : nullptr;
}

}  // namespace

const char* UIManager::StorePageAddress() { return SUMFALL_STORE_PAGE; }

void UIManager::RateUsBtn() {
  ShowRateUsPanel("Rate us and unlock an exclusive <color=#FFFFFFFF>color </color>");
}

void UIManager::ShowRateUsPanel(const std::string& message) {
  ShowLinkAlertPanel("Enjoying the game?", message, StorePageAddress(), rateUsColorCode);
}

void UIManager::VisitLink() {
  Application::OpenURL(link);
  // The quest key is set as soon as the address has been handed over; nothing is awaited from the
  // page.
  PlayerPrefs::SetInt(linkColorQuestCode + std::string(Keys::QUEST), 1);
  StartRoutine(DisplayFakeVerificationMsg());
}

Routine UIManager::DisplayFakeVerificationMsg() {
  Play("HideLinksPanel");
  // Gives the hiding state half a second before the same animator is told to show the alert.
  co_await Wait(0.5f);
  ShowAlertMsg("Thank You", "Your color will be unlocked after verification", false);
}

// By then the shop shows its colour panels, whose active buttons are the ones looked at.
Routine UIManager::PutSImgToRightPlaceAfterPeriod() {
  co_await Wait(0.15f);
  if (colChangeScript) colChangeScript->PutSelectedImgToRightPlace();
}

void UIManager::ShowPowUpDetails() {
  // The box opened last is closed first, even when the tap then leads to no box.
  if (lastAnimatorPowUpDetail && lastAnimatorPowUpDetail->gameObject().CompareTag("PowUpPanel"))
    lastAnimatorPowUpDetail->Play("HideDetailsPowUp");
  Animator* detailBox = TappedDetailBox();
  if (!detailBox) return;
  detailBox->Play("ShowDetailsPowUp");
  lastAnimatorPowUpDetail = *detailBox;
}

void UIManager::HidePowUpDetails() {
  if (Animator* detailBox = TappedDetailBox()) detailBox->Play("HideDetailsPowUp");
}
