#pragma once

#include <string>
#include <vector>

#include "platform/core/draw.h"

// The designer-editable lists behind the menu's shop, colours, upgrades and credits (assets/lists).
// A malformed line is a setup error naming the file and the line.
namespace menu {

struct ShopItem {
  bool isTrail = false;
  std::string name;         // as the game knows it: "default", "skin1" ...
  std::string displayName;  // on the card, and the end of its ownership key
  int price = 0;
  bool inDiamonds = false;
  // A trail's look: its picture and tint, and its entry in the widths (0 thin, 1 wide).
  Material look;
  int widthEntry = 0;
};
std::vector<ShopItem> ReadShop();

struct ColourOffer {
  std::string code;   // RRGGBBAA
  bool free = true;   // open from the start
  bool link = false;  // unlocked by visiting the store page
  std::string quest;  // the sentence on the lock
};
std::vector<ColourOffer> ReadColours();

struct UpgradeOffer {
  std::string key;  // the preference key of its level
  std::string title;
  std::string details;
};
// Each upgrade the game has (Keys::UPGRADES), once, in the page's order.
std::vector<UpgradeOffer> ReadUpgrades();
std::vector<int> ReadUpgradePrices();

std::vector<std::string> ReadCredits();

}  // namespace menu
