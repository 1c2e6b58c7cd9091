/*
 * Runs one shop card, for a ship skin or a trail, priced in coins or diamonds. Ownership is a key
 * in the store: the card's look is drawn from it, and buying writes it and draws the card again.
 */
#include "menu/SkinShower.h"

#include <string>
#include <string_view>

#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"

void SkinShower::Start() {
  // Ships and trails have their own key prefixes, so a trail and a ship of the same name are owned
  // separately.
  skinOwned = std::string(isSkinTrail ? Keys::TRAIL_SKIN : Keys::SHIP_SKIN);
  if (skinName != kStartingCard) LoadSkinOwnerShip();
  if (isPriceDiamond) coin_diamondImg->sprite = diamondSprite;
}

void SkinShower::LoadSkinOwnerShip() {
  skinNameTxt->text = skinName;
  // The presence of the key means owned, whatever its value.
  const bool owned = PlayerPrefs::HasKey(skinOwned + skinName);
  selectSkinImg->SetActive(owned);
  selectSkinBtn->SetActive(owned);
  BuySkinBtn->SetActive(!owned);
  if (!owned) skinPriceTxt->text = std::to_string(skinPrice);
}

void SkinShower::BuySkin() {
  UIManager& wallet = *uiManagerScript;
  // The payment and the ownership are saved together: a kill in between must not take the money
  // and leave the item unbought.
  PlayerPrefs::Batch batch;
  // Each branch either leaves with an alert or starts the payment, so the ownership below is
  // reached only after a payment has begun.
  if (isPriceDiamond) {
    // A price of 100 with 70 diamonds is refused, and the message asks for 30 more.
    if (wallet.diamondAmount < skinPrice) {
      wallet.ShowAlertMsg("Not enough diamonds!",
                          "you need <color=#63C1BF>" + std::to_string(skinPrice - wallet.diamondAmount) +
                              "</color> more diamonds.",
                          false);
      return;
    }
    wallet.StartRoutine(wallet.decreaseDiamondsAnimation(skinPrice));
  } else {
    if (wallet.coinsAmount < skinPrice) {
      wallet.ShowAlertMsg("Not enough coins!",
                          "you need <color=#80E3E1FF>" + std::to_string(skinPrice - wallet.coinsAmount) +
                              "</color> more coins.",
                          false);
      return;
    }
    wallet.StartRoutine(wallet.decreaseMoneyAnimation(skinPrice));
  }
  PlayerPrefs::SetInt(skinOwned + skinName, 1);
  // Reads back the key just written, which swaps the buy button for the select button.
  LoadSkinOwnerShip();
}
