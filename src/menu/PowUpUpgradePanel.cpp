/*
 * Sells one power-up level by level and shows how far it has come. The stored level decides the
 * lit marks and the price on the label; a purchase reads that label back, checks the wallet,
 * raises the level and draws everything again. Once the level equals the number of marks, the buy
 * button is switched off and the label no longer holds a number.
 */
#include "menu/PowUpUpgradePanel.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/os/log.h"
#include "platform/stores/prefs.h"

namespace {

// The whole text must be a number that fits: "250" gives 250, while "250c", "Max" and an empty
// text give nothing.
std::optional<int32_t> PriceOf(const std::string& text) {
  int32_t price = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, price);
  if (error != std::errc{} || stop != end || text.empty()) return std::nullopt;
  return price;
}

}  // namespace

void PowUpUpgradePanel::Start() {
  // A stored level past the last mark (a damaged or older store) is shown as the top level.
  const int top = static_cast<int>(imgLevels.size());
  // Clamped before it is narrowed to 16 bits: with five marks a stored 9 becomes 5 and a stored -1
  // becomes 0.
  currentLevel = static_cast<int16_t>(std::clamp(PlayerPrefs::GetInt(powUpName, 0), 0, top));
  UpdatePriceAndLvl();
  CheckIfMaxLevel();
}

void PowUpUpgradePanel::UpdatePriceAndLvl() {
  const auto level = static_cast<size_t>(currentLevel);
  // At the top level there is no next price to look up.
  if (level < imgLevels.size())
    priceTxt->text = std::to_string(uiManagerScript->priceOfUpgradeDependingOnLvl[level]);
  // Level 2 lights marks 0 and 1; marks are only ever switched on here, as a level never falls.
  for (size_t i = 0; i < level; ++i) imgLevels[i]->SetEnabled(true);
  CheckIfMaxLevel();
}

void PowUpUpgradePanel::CheckIfMaxLevel() {
  if (static_cast<size_t>(currentLevel) != imgLevels.size()) return;
  buyBtn->SetEnabled(false);
  coinImg->SetEnabled(false);
  priceTxt->text = "Max";
  buyBtn->GetComponent<Image>()->sprite = maxLevelSprite;
  buyBtn->gameObject().GetComponentInChildren<Label>(true)->SetEnabled(false);
}

void PowUpUpgradePanel::BuyUpgrade() {
  const std::optional<int32_t> price = PriceOf(priceTxt->text);
  if (!price) {
    Debug::Log("Upgrade price not a number: \"" + priceTxt->text + "\"");
    return;
  }
  priceAmount = *price;
  UIManager& wallet = *uiManagerScript;
  // Having exactly the price is enough. With 250 coins and a price of 300 the message asks for 50
  // more.
  if (wallet.coinsAmount < priceAmount) {
    wallet.ShowAlertMsg("Not enough coins!",
                        "you need <color=#80E3E1FF>" + std::to_string(priceAmount - wallet.coinsAmount) +
                            "</color> more coins.",
                        false);
    return;
  }
  {
    // The new level and its payment are saved together.
    PlayerPrefs::Batch batch;
    currentLevel = static_cast<int16_t>(currentLevel + 1);
    PlayerPrefs::SetInt(powUpName, currentLevel);
    wallet.StartRoutine(wallet.decreaseMoneyAnimation(priceAmount));
  }
  // With five marks, buying at level 4 makes it 5, and this call ends in the "Max" look.
  UpdatePriceAndLvl();
}
