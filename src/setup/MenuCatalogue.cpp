/*
 * Turns the menu's list files into shop items, colour offers, upgrades, prices and credits. A line
 * with several fields is split at its bars, checked, and copied into a struct; the first failure
 * throws with the file and the offending text. Shop entries carry their line number into the
 * message, while the other lists quote the line alone. Some rules span a whole file, such as no
 * repeated item and no absent upgrade, and are checked against what has been gathered so far or at
 * the end.
 */
#include "setup/MenuCatalogue.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "platform/core/color.h"
#include "platform/os/paths.h"
#include "run/Keys.h"
#include "setup/Lists.h"

namespace menu {

namespace {

std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Empty fields are kept, so a field count is exact: "a||b" gives "a", "" and "b", and a closing
// bar adds an empty last field. There is at least one field even for an empty line, which lets
// callers read f[0].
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

[[noreturn]] void Malformed(const char* file, const ListEntry& entry, const char* why) {
  throw std::runtime_error(ListPath(file).string() + ":" + std::to_string(entry.line) + ": \"" + entry.text +
                           "\": " + why);
}

// The type of `where` picks the form of Malformed: a ListEntry reports its line number, a plain
// string is only quoted.
template <typename Where>
int Number(const char* file, const Where& where, const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the whole text, so "12a" fails as well as an empty field, a negative
  // number or one too large for an int. Zero passes.
  if (error != std::errc() || end != text.data() + text.size() || value < 0)
    Malformed(file, where, "not a price");
  return value;
}

// A trail's picture is one of the game's own: a name, and a file of that name among the pictures.
bool IsPicture(const std::string& name) {
  // With no slash or dot allowed, a name cannot point outside the art folder or bring its own
  // extension. The disk is asked only about names that pass.
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
  return plain && std::filesystem::is_regular_file(Paths::AssetsDir() / "art" / (name + ".svg"));
}

}  // namespace

std::vector<ShopItem> ReadShop() {
  constexpr const char* kFile = "shop.txt";
  std::vector<ShopItem> items;
  for (const ListEntry& entry : ReadListEntries(kFile)) {
    const auto f = Fields(entry.text);
    const bool trail = !f.empty() && f[0] == "trail";
    // The field count comes first in the chain, as it makes reading f[4] here and f[5] to f[7]
    // below valid.
    if (f.size() != (trail ? 8u : 5u) || (!trail && f[0] != "ship") ||
        (f[4] != "coins" && f[4] != "diamonds"))
      Malformed(kFile, entry,
                "expected ship | name | card name | price | coins|diamonds, and after a trail's "
                "| picture | RRGGBBAA | thin|wide");
    ShopItem item{trail, f[1], f[2], Number(kFile, entry, f[3]), f[4] == "diamonds", {}, 0};
    // Names are unique within a kind only: a ship and a trail may both be called "default".
    if (std::any_of(items.begin(), items.end(),
                    [&](const ShopItem& i) { return i.isTrail == trail && i.name == item.name; }))
      Malformed(kFile, entry, "given twice");
    if (trail) {
      // Asking for eight digits before parsing means the alpha is spelled out in each tint. A
      // wrong length and a failed parse both end as an empty tint, refused below before it is
      // dereferenced.
      const auto tint = f[6].size() == 8 ? ColorUtility::ParseHtmlString("#" + f[6]) : std::nullopt;
      if (!IsPicture(f[5])) Malformed(kFile, entry, "not a picture the game has");
      if (!tint) Malformed(kFile, entry, "not a tint RRGGBBAA");
      if (f[7] != "thin" && f[7] != "wide") Malformed(kFile, entry, "not a width thin or wide");
      item.look = {f[5], {f[5]}, *tint};
      item.widthEntry = f[7] == "wide" ? 1 : 0;
    }
    items.push_back(std::move(item));
  }
  // The ship wears the first trail until another is chosen.
  if (std::none_of(items.begin(), items.end(), [](const ShopItem& i) { return i.isTrail; }))
    throw std::runtime_error(ListPath(kFile).string() + ": no trail");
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
      // "link: Visit us" sets link and keeps "Visit us" as the quest; other text that is not
      // "free" is kept whole. A free colour has no quest.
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
    // This test, the one for repeats and the one after the loop together leave exactly one offer
    // for each key, in the order of the file.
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
  // The whole line is the price, so it serves both as the text to parse and as the place to quote
  // in an error.
  for (const std::string& line : ReadList(kFile)) prices.push_back(Number(kFile, line, line));
  return prices;
}

std::vector<std::string> ReadCredits() { return ReadList("credits.txt"); }

}  // namespace menu
