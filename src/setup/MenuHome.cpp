/*
 * Builds the home page, the wallet bar and the settings list of the menu, and connects them to
 * UIManager. Items are placed by the layout helpers, from a column's cursor or from a sibling's
 * box, so changing one size shifts what is placed after it. Labels and images go into the
 * manager's fields as they are made. Clicks run lambdas that hold references to the manager or the
 * services, so both must outlive the buttons.
 */
#include "menu/UIManager.h"
#include "platform/core/scene.h"
#include "services/GpgsScript.h"
#include "setup/Look.h"
#include "setup/MenuLayout.h"
#include "setup/MenuPages.h"
#include "setup/SoundToggles.h"
#include "setup/Widgets.h"

namespace menu {

namespace {

// Positions are measured from the middle of the page, so its top edge is at 960 and the bar's line
// at 865.
constexpr float kTop = look::kReferenceHeight / 2;
constexpr float kBarY = kTop - 95;  // the wallet's chips and the settings button
constexpr Color kLevelViolet{0.42f, 0.31f, 0.88f, 1};
// The play button: the loading line and the row of buttons stand under it.
constexpr layout::Box kPlay{{0, -430}, {600, 180}};

using layout::Beside;
using layout::Side;

// Makes a pill with an icon at its left end and returns the amount's label for the caller to keep.
// The label starts 95 from the left edge, clear of the icon that ends at 81, and stops 15 short of
// the right: in a chip 300 wide it runs from 95 to 285.
Label& Chip(Scene& scene, Transform& bar, const char* name, float x, float width, const char* icon,
            Color ink) {
  GameObject& chip = MakeRect(scene, name, bar, kMiddle, {x, 0}, {width, 90});
  MakeImage(scene, "Back", chip.transform(), kMiddle, {0, 0}, {width, 90}, "chip");
  MakeImage(scene, "Icon", chip.transform(), {0, 0.5f}, {50, 0}, {62, 62}, icon);
  Label& amount = MakeLabel(scene, "Amount", chip.transform(), {0, 0.5f}, {95 + (width - 110) / 2, 0},
                            {width - 110, 80}, 52, ink);
  amount.alignment = TextAlign::Left;
  return amount;
}

// A round button with its caption under it, for the row along the bottom of the home page.
Button& CaptionedButton(Scene& scene, Transform& row, const char* name, float x, const char* icon,
                        const char* caption, std::function<void()> onClick) {
  Button& button = IconButton(scene, name, row, kMiddle, {x, 0}, 150, icon, std::move(onClick));
  constexpr Vector2 kCaption{200, 56};
  // The caption is a child of the row, not of the button, because Beside needs both under one
  // parent. With a button of 150 its middle falls at -118: half of each height, 75 and 28, and the
  // gap of 15.
  Label& text = MakeLabel(scene, "Caption", row, kMiddle,
                          Beside(*button.GetComponent<RectTransform>(), Side::Below, kCaption, 15), kCaption,
                          40, look::kSecondaryText);
  text.text = caption;
  // Renamed after the button, so that the captions sharing the row can be told apart by name.
  text.gameObject().name = std::string(name) + "Caption";
  return button;
}

}  // namespace

void BuildWalletBar(Scene& scene, Transform& canvas, UIManager& ui) {
  // Above every page, so that the balances show wherever they are spent.
  GameObject& bar = MakeRect(scene, "Wallet", canvas, {0.5f, 1}, {0, -95}, {look::kReferenceWidth, 110});
  bar.AddComponent<Canvas>().sortingOrder = kUpgradesOrder + 1;
  constexpr layout::Box kCoins{{-350, 0}, {300, 90}};
  constexpr Vector2 kDiamonds{240, 90};
  ui.coinsAmountTxt =
      Chip(scene, bar.transform(), "Coins", kCoins.at.x, kCoins.size.x, "coin", look::kCoinGold);
  // Only x is taken, since a chip sits on the bar's middle line anyway. The coins end at -200, so
  // after the gap of 20 the diamonds run from -180 to 60, with their middle at -60.
  ui.diamondAmountTxt = Chip(scene, bar.transform(), "Diamonds", Beside(kCoins, Side::Right, kDiamonds, 20).x,
                             kDiamonds.x, "diamond", Color{0.55f, 0.93f, 0.98f, 1});
}

GameObject& BuildHomePage(Scene& scene, Transform& canvas, UIManager& ui, GpgsScript& services) {
  GameObject& page =
      MakeRect(scene, "Home", canvas, kMiddle, {0, 0}, {look::kReferenceWidth, look::kReferenceHeight});
  page.AddComponent<Canvas>().sortingOrder = kPagesOrder;
  Transform& home = page.transform();

  IconButton(scene, "Settings", home, kMiddle, {440, kBarY}, 120, "icon_settings",
             [&ui] { ui.OptiontBtn(); });

  // The cursor starts at 720 and each Place lowers it, so the calls must stay in the order seen on
  // screen. The title comes out at 605, the best score at 431 and, after the extra 40, the badge
  // at 290.
  VStack column(kTop - 240, 24);
  // Kept in a variable because the glow and the title share it; a second Place would move the
  // title down.
  const float titleY = column.Place(230);
  MakeImage(scene, "TitleGlow", home, kMiddle, {0, titleY}, {960, 250}, "title_glow");
  Label& title = MakeLabel(scene, "Title", home, kMiddle, {0, titleY}, {1000, 230}, 200);
  title.text = "SUMFALL";
  ui.scoreText =
      MakeLabel(scene, "Best", home, kMiddle, {0, column.Place(70)}, {700, 70}, 56, look::kSecondaryText);

  // The level badge: a pill that fills with the way to the next level, and opens the level block.
  column.Skip(40);
  Button& badge = MakeButton(scene, "LevelBadge", home, kMiddle, {0, column.Place(84)}, {440, 84}, "bar_bg",
                             [&ui] { ui.ShowMyLevelStatsBtn(); });
  Image& fill =
      MakeImage(scene, "Fill", badge.transform(), kMiddle, {0, 0}, {440, 84}, "bar_fill", kLevelViolet);
  // A horizontal fill shows part of the picture's width while the rectangle keeps the size of the
  // badge.
  fill.fillMethod = FillMethod::Horizontal;
  ui.levelImg = fill;
  // The caption is right-aligned and ends at 30, and the number is left-aligned from 46, so the
  // space between them stays 16 however many digits the level has.
  Label& caption = MakeLabel(scene, "Caption", badge.transform(), kMiddle, {-70, 0}, {200, 84}, 48);
  caption.alignment = TextAlign::Right;
  caption.text = "LEVEL";
  Label& level = MakeLabel(scene, "Level", badge.transform(), kMiddle, {116, 0}, {140, 84}, 52);
  level.alignment = TextAlign::Left;
  ui.levelReachedTxt = level;

  Button& play =
      MakeButton(scene, "Play", home, kMiddle, kPlay.at, kPlay.size, "button_play", [&ui] { ui.StartBtn(); });
  MakeLabel(scene, "Text", play.transform(), kMiddle, {0, -4}, kPlay.size, 96).text = "PLAY";

  // Placed at -575, from the play button's middle at -430 less 120 for the two half heights and 25
  // for the gap. The row of buttons hangs from this box in turn, at -700.
  const layout::Box loadingBox{Beside(kPlay, Side::Below, {600, 60}, 25), {600, 60}};
  Label& loading =
      MakeLabel(scene, "Loading", home, kMiddle, loadingBox.at, loadingBox.size, 44, look::kSecondaryText);
  loading.text = "Loading\xE2\x80\xA6";
  // Hiding the line does not pull the row up, as the row is placed from loadingBox and not from
  // the label.
  loading.gameObject().SetActive(false);
  ui.loadingTxt = loading.gameObject();

  constexpr Vector2 kRow{look::kReferenceWidth, 160};
  GameObject& row =
      MakeRect(scene, "Buttons", home, kMiddle, Beside(loadingBox, Side::Below, kRow, 15), kRow);
  // The width is that of a slot, not of the 150 button in it: slots repeat every 210, which leaves
  // 10 between captions 200 wide. Adding a button means raising kCount too, or the row is no
  // longer centred.
  constexpr float kGap = 30, kWidth = 180;
  constexpr int kCount = 5;
  CaptionedButton(scene, row.transform(), "Shop", RowX(0, kCount, kWidth, kGap), "icon_shop", "Shop",
                  [&ui] { ui.ShopBtn(); });
  CaptionedButton(scene, row.transform(), "Upgrades", RowX(1, kCount, kWidth, kGap), "icon_upgrade",
                  "Upgrades", [&ui] { ui.ShopToUpgradeMenuButton(); });
  Button& daily = CaptionedButton(scene, row.transform(), "Daily", RowX(2, kCount, kWidth, kGap), "icon_gift",
                                  "Daily", [&ui] { ui.GiftBtn(); });
  // Sits off the button's upper right and starts hidden.
  MakeImage(scene, "Dot", daily.transform(), kMiddle, {52, 52}, {40, 40}, "badge_dot")
      .gameObject()
      .SetActive(false);
  CaptionedButton(scene, row.transform(), "Stats", RowX(3, kCount, kWidth, kGap), "icon_stats", "Stats",
                  [&ui] { ui.ShowStats(); });
  CaptionedButton(scene, row.transform(), "Leaderboard", RowX(4, kCount, kWidth, kGap), "icon_trophy",
                  "Ranks", [&services] { services.OnShowLeaderBoard(); });
  return page;
}

void BuildOptions(Scene& scene, Transform& canvas, UIManager& ui) {
  // A column dropping from the settings button.
  GameObject& options =
      MakeRect(scene, "Options", canvas, kMiddle, {0, 0}, {look::kReferenceWidth, look::kReferenceHeight});
  options.AddComponent<Canvas>().sortingOrder = kPagesOrder + 5;
  // The sheet's top edge lies at 815, 50 under the middle of the settings button, and its right
  // edge at 510, within the page's 540.
  GameObject& list = MakeRect(scene, "List", options.transform(), kMiddle, {250, kBarY - 450}, {520, 800});
  MakeImage(scene, "Back", list.transform(), kMiddle, {0, 0}, {520, 800}, "panel_sheet");
  using Toggle = std::function<Image&(Transform&, Vector2)>;
  // A panel opened from the list folds the list away: it is done with, and left open it would
  // stand behind the panel, its words beside and through the card.
  const auto opensPanel = [&scene, &ui](const char* name, const char* icon,
                                        void (UIManager::*action)()) -> Toggle {
    // The name, icon and member pointer are copied, because this lambda is called after opensPanel
    // has returned and its parameters are gone. The click handler copies the pointer again for the
    // same reason, as it runs long after the list is built.
    return [&scene, &ui, name, icon, action](Transform& parent, Vector2 at) -> Image& {
      return ToggleButton(scene, name, parent, at, icon, [&ui, action] {
        ui.HideOptionPanel();
        (ui.*action)();
      });
    };
  };
  struct Entry {
    const char* name;
    const char* caption;
    Toggle toggle;
  };
  // The entries hold functions that make the toggles, so nothing is built until the loop below
  // gives each its place, and the order here is the order on screen. The lambdas that capture
  // everything by reference are called only within this function.
  const Entry kEntries[] = {
      {"Music", "Music",
       [&](Transform& parent, Vector2 at) -> Image& { return MusicToggle(scene, parent, at, ui); }},
      {"Sfx", "Sounds",
       [&](Transform& parent, Vector2 at) -> Image& { return SoundsToggle(scene, parent, at, ui); }},
      {"Credits", "Credits", opensPanel("Credits", "icon_credits", &UIManager::ShowCreditPanel)},
      {"HowToPlay", "How to play", opensPanel("HowToPlay", "icon_help", &UIManager::HowToPlayBtn)},
      {"RateUs", "Rate us", opensPanel("RateUs", "icon_rate", &UIManager::RateUsBtn)}};
  constexpr Vector2 kCaption{320, 70};
  // Starts 30 below the sheet's top edge at 400. Five toggles of 140 with four gaps of 10 take
  // 740, which leaves the same 30 at the bottom; a sixth entry needs a taller sheet.
  VStack column(400 - 30, 10);
  for (const Entry& e : kEntries) {
    // The box is worked out before the toggle exists, so that the caption can be set against its
    // left edge. Right-aligned text then ends 5 from the toggle whatever its length.
    const layout::Box toggle{{170, column.Place(140)}, {kToggleSize, kToggleSize}};
    Label& caption = MakeLabel(scene, std::string(e.name) + "Caption", list.transform(), kMiddle,
                               Beside(toggle, Side::Left, kCaption, 5), kCaption, 46);
    caption.alignment = TextAlign::Right;
    caption.text = e.caption;
    e.toggle(list.transform(), toggle.at);
  }
  options.SetActive(false);
}

}  // namespace menu
