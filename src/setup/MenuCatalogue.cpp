#include "setup/MenuCatalogue.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/core/color.h"
#include "run/Keys.h"
#include "setup/Lists.h"

namespace menu {

namespace {

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t bar = line.find('|', start);
    fields.push_back(
        Trim(std::string_view(line).substr(start, bar == std::string::npos ? bar : bar - start)));
    if (bar == std::string::npos) return fields;
    start = bar + 1;
  }
}

[[noreturn]] void Malformed(const char* file, const std::string& line, const char* why) {
  throw std::runtime_error(ListPath(file).string() + ": \"" + line + "\": " + why);
}

int Number(const char* file, const std::string& line, const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0)
    Malformed(file, line, "not a price");
  return value;
}

}  // namespace

std::vector<ShopItem> ReadShop() {
  constexpr const char* kFile = "shop.txt";
  std::vector<ShopItem> items;
  for (const std::string& line : ReadList(kFile)) {
    const auto f = Fields(line);
    if (f.size() != 5 || (f[0] != "ship" && f[0] != "trail") || (f[4] != "coins" && f[4] != "diamonds"))
      Malformed(kFile, line, "expected ship|trail | name | card name | price | coins|diamonds");
    items.push_back({f[0] == "trail", f[1], f[2], Number(kFile, line, f[3]), f[4] == "diamonds"});
  }
  return items;
}

std::vector<ColourOffer> ReadColours() {
  constexpr const char* kFile = "colours.txt";
  constexpr std::string_view kLink = "link:";
  std::vector<ColourOffer> offers;
  for (const std::string& line : ReadList(kFile)) {
    const auto f = Fields(line);
    if (f.size() != 2 || f[0].size() != 8 || !ColorUtility::ParseHtmlString("#" + f[0]))
      Malformed(kFile, line, "expected RRGGBBAA | free or a quest");
    ColourOffer offer{f[0], f[1] == "free", false, {}};
    if (!offer.free) {
      offer.link = f[1].starts_with(kLink);
      offer.quest = offer.link ? Trim(std::string_view(f[1]).substr(kLink.size())) : f[1];
    }
    offers.push_back(std::move(offer));
  }
  return offers;
}

std::vector<UpgradeOffer> ReadUpgrades() {
  constexpr const char* kFile = "upgrades.txt";
  std::vector<UpgradeOffer> offers;
  for (const std::string& line : ReadList(kFile)) {
    const auto f = Fields(line);
    if (f.size() != 3) Malformed(kFile, line, "expected key | name | what it does");
    if (std::find(Keys::UPGRADES.begin(), Keys::UPGRADES.end(), f[0]) == Keys::UPGRADES.end())
      Malformed(kFile, line, "not an upgrade the game has");
    if (std::any_of(offers.begin(), offers.end(), [&](const UpgradeOffer& o) { return o.key == f[0]; }))
      Malformed(kFile, line, "given twice");
    offers.push_back({f[0], f[1], f[2]});
  }
  // An upgrade left out could never be bought.
  for (std::string_view key : Keys::UPGRADES) {
    if (std::none_of(offers.begin(), offers.end(), [&](const UpgradeOffer& o) { return o.key == key; }))
      throw std::runtime_error(ListPath(kFile).string() + ": " + std::string(key) + " is missing");
  }
  return offers;
}

std::vector<int> ReadUpgradePrices() {
  constexpr const char* kFile = "upgrade_prices.txt";
  std::vector<int> prices;
  for (const std::string& line : ReadList(kFile)) prices.push_back(Number(kFile, line, line));
  return prices;
}

std::vector<std::string> ReadCredits() { return ReadList("credits.txt"); }

}  // namespace menu
