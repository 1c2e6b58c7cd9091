/*
 * Builds the menu's pop-ups from one table. For each entry BuildPopups makes the pop-up, lets the
 * entry's builder fill the card and hand its labels and objects to the conductor, then adds the
 * show and hide states on a layer of its own. Button presses go back to the conductor or to a
 * component on the pop-up. The state names in the table are the ones to play on the conductor's
 * animator, so a renamed state must be renamed where it is played.
 */
#include <iterator>
#include <string>
#include <vector>

#include "menu/CoinsShopExchange.h"
#include "menu/SupportivePplList.h"
#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/draw.h"
#include "platform/core/scene.h"
#include "setup/Look.h"
#include "setup/MenuCatalogue.h"
#include "setup/MenuLayout.h"
#include "setup/MenuPages.h"
#include "setup/Widgets.h"

namespace menu {

namespace {

constexpr Color kLevelViolet{0.42f, 0.31f, 0.88f, 1};
// The same green as the #2EE6A6 in the welcome text: 0.18, 0.9 and 0.65 of 255 round to 46, 230
// and 166, or 2E, E6 and A6.
constexpr Color kMint{0.18f, 0.9f, 0.65f, 1};

// Leaves the text unset and returns the label, so that the caller can write it or pass it to the
// conductor.
Label& Message(Scene& scene, Transform& card, float y, Vector2 size, float fontSize) {
  Label& text = MakeLabel(scene, "Message", card, kMiddle, {0, y}, size, fontSize, look::kSecondaryText);
  text.wordWrap = true;
  return text;
}

// A firework over a collected reward: three bursts of sparks, one after the other.
Template FireworksTemplate() {
  // The maker captures nothing, so the template can be kept and called long after this function
  // has returned.
  return {
      "FireWorks", [](Scene& scene) -> GameObject& {
        GameObject& o = scene.CreateObject("FireWorks");
        Animator& anim = o.AddComponent<Animator>();
        // The length fits the last burst exactly: it starts at 2 * 0.35 = 0.7 s and takes 0.8 s,
        // ending at 1.5 s. More bursts or a longer gap need a longer state.
        AnimState bursts{"Burst", 1.5f, true, {}, {}, {}};
        const Color tints[] = {look::kCoinGold, kMint, Color{1, 0.36f, 0.55f, 1}};
        for (int i = 0; i < 3; ++i) {
          const std::string name = "Sparks" + std::to_string(i);
          SpriteRenderer& sparks = scene.CreateObject(name, &o.transform()).AddComponent<SpriteRenderer>();
          sparks.sprite = {"firework"};
          sparks.size = {2.2f, 2.2f};
          // Clear at first, and its alpha track begins at 0 too, so a later burst is not seen
          // before its turn.
          sparks.color = tints[i].WithAlpha(0);
          sparks.sortingOrder = kFireworksOrder;
          const float start = i * 0.35f;
          // The bursts stand at x -0.45, 0 and 0.45, with the middle one raised by 0.35.
          sparks.transform().SetLocalPosition({(i - 1) * 0.45f, (i % 2) * 0.35f});
          // The tracks find their sparks by the child's name, so both must use the same string.
          bursts.tracks.push_back(
              {name, AnimProperty::Scale, {{start, 0.2f}, {start + 0.8f, 1.3f}}, Ease::OutCubic});
          bursts.tracks.push_back({name,
                                   AnimProperty::Alpha,
                                   {{start, 0}, {start + 0.05f, 1}, {start + 0.5f, 1}, {start + 0.8f, 0}}});
        }
        anim.AddState(std::move(bursts));
        anim.defaultState = "Burst";
        return o;
      }};
}

// The small alert: a title and a message, or the level block in the message's place.
void BuildAlert(Scene& scene, const Popup& alert, Vector2 card, const PopupParts& parts) {
  UIManager& ui = parts.ui;
  ui.alertTitle = CardTitle(scene, alert.card, "", card.y);
  ui.alertMsg = Message(scene, alert.card, 50, {740, 240}, 48);
  // The block reaches from y -160 to 120 and the message from -70 to 170. They overlap, so one has
  // to be hidden while the other shows; the block is the one that starts hidden.
  GameObject& level = MakeRect(scene, "LevelStuff", alert.card, kMiddle, {0, -20}, {700, 280});
  Label& values = MakeLabel(scene, "Level", level.transform(), kMiddle, {0, 90}, {500, 100}, 84);
  ui.myLevelValuesTxt = values;
  MakeImage(scene, "BarBack", level.transform(), kMiddle, {0, -5}, {600, 48}, "bar_bg");
  Image& bar =
      MakeImage(scene, "Bar", level.transform(), kMiddle, {0, -5}, {600, 48}, "bar_fill", kLevelViolet);
  // The fill has the rectangle of its back and is cut off at its progress rather than squeezed, so
  // the back shows in the part still to fill.
  bar.fillMethod = FillMethod::Horizontal;
  ui.myLevelProgressBar = bar;
  ui.expValuesTxt = MakeLabel(scene, "Experience", level.transform(), kMiddle, {0, -90}, {600, 64}, 48,
                              look::kSecondaryText);
  level.SetActive(false);
  ui.LevelStuffPanel = level;
  WordButton(scene, "Ok", alert.card, {0, -220}, {360, 140}, "OK", [&ui] { ui.HideAlerMsg(); });
}

// The big alert: a title and two columns whose lines face each other.
void BuildBigAlert(Scene& scene, const Popup& big, Vector2 card, const PopupParts& parts) {
  UIManager& ui = parts.ui;
  ui.bisgMsgalertTitle = CardTitle(scene, big.card, "", card.y);
  // The left column spans x -430 to 230 and the right one 230 to 430, so they touch without
  // overlapping. Equal height, middle and font size keep their lines level, as long as no line
  // wraps in one column alone.
  Label& left = MakeLabel(scene, "Left", big.card, kMiddle, {-100, -20}, {660, 860}, 50);
  left.alignment = TextAlign::Left;
  // A left-aligned label starts at its rectangle's left edge.
  ui.bisgMsgalertMsg = left;
  Label& right = MakeLabel(scene, "Right", big.card, kMiddle, {330, -20}, {200, 860}, 50);
  right.alignment = TextAlign::Right;
  ui.statsMsgTxt = right;
  CloseButton(scene, big.card, [&ui] { ui.HideBigAlerMsg(); });
}

// The link panel: its first texts greet a new player.
void BuildLinks(Scene& scene, const Popup& links, Vector2 card, const PopupParts& parts) {
  UIManager& ui = parts.ui;
  Label& title = CardTitle(scene, links.card, "Welcome aboard!", card.y);
  ui.linkPanelTitleTxt = title;
  Label& text = Message(scene, links.card, 50, {740, 330}, 52);
  text.text =
      "Fly through the box that holds the <color=#2EE6A6>sum</color>, spell the words, dodge the rest. "
      "Coins buy new ships in the shop.";
  ui.linkMsgPanelTxt = text;
  Button& visit =
      WordButton(scene, "Visit", links.card, {0, -250}, {420, 140}, "VISIT", [&ui] { ui.VisitLink(); });
  // The greeting has no page to visit, so the button starts hidden; the conductor gets its object
  // to switch it on.
  visit.gameObject().SetActive(false);
  ui.linkBtn = visit.gameObject();
  CloseButton(scene, links.card, [&ui] { ui.HideLinkAlertPanel(); });
}

// Lays out six tiles in two rows of three, with the collect button below them. The covers and the
// button's text go to the conductor; the pictures and amounts are fixed here.
void BuildDailyReward(Scene& scene, const Popup& daily, Vector2 card, const PopupParts& parts) {
  UIManager& ui = parts.ui;
  CardTitle(scene, daily.card, "DAILY REWARD", card.y);
  struct Reward {
    const char* icon;
    const char* amount;
  };
  // Pictures and words for the tiles only. Collecting goes through the conductor, so a change here
  // alters what is shown and not what is paid.
  constexpr Reward kRewards[] = {{"coin", "100"},  {"coin", "250"},  {"coin", "500"},
                                 {"coin", "1000"}, {"diamond", "1"}, {"diamond", "2"}};
  constexpr Vector2 kTile{250, 290};
  // The grid is given its top edge, so half a tile is added to the height wanted for the first
  // row's middle: 200 + 290 / 2 = 345.
  const layout::Grid tiles{static_cast<int>(std::size(kRewards)), 3, kTile, {30, 30}, 200 + kTile.y / 2};
  for (int day = 0; day < tiles.count; ++day) {
    const Vector2 at = tiles.At(day);
    GameObject& tile = MakeRect(scene, "Day" + std::to_string(day + 1), daily.card, kMiddle, at, kTile);
    MakeImage(scene, "Back", tile.transform(), kMiddle, {0, 0}, kTile, "reward_tile");
    MakeLabel(scene, "Day", tile.transform(), kMiddle, {0, 100}, {220, 56}, 40, look::kSecondaryText).text =
        "DAY " + std::to_string(day + 1);
    MakeImage(scene, "Icon", tile.transform(), kMiddle, {0, 0}, {100, 100}, kRewards[day].icon);
    // Indices 0 to 3 are the coin days and get gold, 4 and 5 are the diamond days and get pale
    // blue. The bound has to move if kRewards changes its order.
    MakeLabel(scene, "Amount", tile.transform(), kMiddle, {0, -95}, {220, 64}, 52,
              day < 4 ? look::kCoinGold : Color{0.55f, 0.93f, 0.98f, 1})
        .text = kRewards[day].amount;
    // Added in day order, so the cover at index 0 belongs to day 1.
    ui.dailyRewardCovers.emplace_back(
        &MakeImage(scene, "Cover", tile.transform(), kMiddle, {0, 0}, kTile, "reward_cover"));
  }
  Button& collect = MakeButton(scene, "Collect", daily.card, kMiddle, {0, -400}, {620, 160}, "button_play",
                               [&ui] { ui.CollectRewardBtn(); });
  ui.collectRewardTxt = MakeLabel(scene, "Text", collect.transform(), kMiddle, {0, -4}, {600, 150}, 60);
  CloseButton(scene, daily.card, [&ui] { ui.ReturnGiftBtn(); });
  ui.FireWorks = FireworksTemplate();
}

void BuildCredits(Scene& scene, const Popup& credits, Vector2 card, const PopupParts& parts) {
  UIManager& ui = parts.ui;
  CardTitle(scene, credits.card, "CREDITS", card.y);
  Label& thanks =
      MakeLabel(scene, "Thanks", credits.card, kMiddle, {0, 430}, {680, 110}, 42, look::kSecondaryText);
  thanks.wordWrap = true;
  thanks.text = "With thanks to everyone who supported the game";
  auto& list = credits.root.AddComponent<SupportivePplList>();
  // Read once while the menu is built; the label below starts empty and is passed to the list to
  // show the names in.
  list.pplList = ReadCredits();
  list.displayedTxt = MakeLabel(scene, "Names", credits.card, kMiddle, {0, -100}, {760, 880}, 52);
  ui.creditManager = list;
  CloseButton(scene, credits.card, [&ui] { ui.HideCreditPanel(); });
}

void BuildCoinsShop(Scene& scene, const Popup& coins, Vector2 card, const PopupParts& parts) {
  UIManager& ui = parts.ui;
  CardTitle(scene, coins.card, "EXCHANGE", card.y);
  MakeLabel(scene, "Rate", coins.card, kMiddle, {0, 270}, {760, 60}, 42, look::kSecondaryText).text =
      "One diamond buys 1000 coins";
  auto& exchange = coins.root.AddComponent<CoinsShopExchange>();
  exchange.uiMan = ui;
  VStack column(190, 30);
  for (int amount : {1, 5, 20}) {
    // The amount is copied into the handler because the loop variable is gone by the time of a
    // press; the exchange is a component of the pop-up and is held by reference.
    Button& offer =
        MakeButton(scene, "Exchange" + std::to_string(amount), coins.card, kMiddle, {0, column.Place(150)},
                   {680, 150}, "panel", [&exchange, amount] { exchange.ExangeDiamonds(amount); });
    Transform& row = offer.transform();
    // Side by side by their sizes, so that each icon keeps a gap to the number beside it.
    constexpr Vector2 kIcon{70, 70}, kCount{90, 80}, kArrow{90, 90}, kCoins{180, 80};
    // The widths add up to 500, and four gaps of 24 make 596, which fits the 680 wide button. The
    // indices into `at` below follow this order.
    constexpr Vector2 kParts[] = {kIcon, kCount, kArrow, kIcon, kCoins};
    const std::vector<Vector2> at = layout::HStack(kParts, 24);
    MakeImage(scene, "Diamond", row, kMiddle, at[0], kIcon, "diamond");
    Label& diamonds = MakeLabel(scene, "Diamonds", row, kMiddle, at[1], kCount, 56);
    diamonds.text = std::to_string(amount);
    MakeImage(scene, "Arrow", row, kMiddle, at[2], kArrow, "icon_exchange");
    MakeImage(scene, "Coin", row, kMiddle, at[3], kIcon, "coin");
    Label& coinsText = MakeLabel(scene, "Coins", row, kMiddle, at[4], kCoins, 56, look::kCoinGold);
    coinsText.alignment = TextAlign::Left;
    // 20 diamonds read as 20000 coins. The factor is written out here and in the rate line above,
    // so the two have to change together.
    coinsText.text = std::to_string(amount * 1000);
  }
  // Closes by playing the state directly, so the name must match the hide state in the table
  // below. Without an animator the press does nothing.
  CloseButton(scene, coins.card, [&ui] {
    if (ui.myAnim) ui.myAnim->Play("HideCoinsShop");
  });
}

// Every pop-up of the menu, in the order they draw: a later one shows over an earlier one that
// shows at the same time. Each plays on a layer of its own, so one can open over another.
struct PopupEntry {
  const char* name;  // its object under "Popups"
  Vector2 card;
  std::vector<const char*> shows;  // the states that show it, and the one that hides it
  const char* hide;
  // Fills the finished card; it is given the card's size so that the title can be placed by the
  // card's height.
  void (*build)(Scene& scene, const Popup& popup, Vector2 card, const PopupParts& parts);
};

// The table is made at the first call and kept, so the references handed out stay valid.
const std::vector<PopupEntry>& MenuPopups() {
  static const std::vector<PopupEntry> kPopups{
      {"Leaderboard", {900, 1500}, {"ShowLeaderboard"}, "HideLeaderboard", BuildLeaderboard},
      {"Alert", {860, 660}, {"ShowAlertMsg"}, "HideAlertMsg", BuildAlert},
      {"BigAlert", {960, 1080}, {"BigAlertMsg"}, "HideBigAlertMsg", BuildBigAlert},
      {"Links", {860, 780}, {"ShowLinksPanel"}, "HideLinksPanel", BuildLinks},
      {"DailyReward", {920, 1200}, {"ShowDailyReward"}, "HideDailyReward", BuildDailyReward},
      {"Credits", {860, 1320}, {"ShowCreditPanel"}, "HideCreditPanel", BuildCredits},
      // The coins panel opens the same way from the shop and from the upgrades.
      {"CoinsShop", {860, 980}, {"ShopToCoinsShop", "UpgradeToCoinsShop"}, "HideCoinsShop", BuildCoinsShop},
  };
  return kPopups;
}

}  // namespace

void BuildPopups(Scene& scene, Transform& canvas, const PopupParts& parts) {
  // The name is part of the animation paths: PopupShown and PopupHidden look for "Popups/" and the
  // entry's name, so renaming this object would leave their tracks without a target.
  GameObject& popups =
      MakeRect(scene, "Popups", canvas, kMiddle, {0, 0}, {look::kReferenceWidth, look::kReferenceHeight});
  popups.AddComponent<Canvas>().sortingOrder = kPopupsOrder;
  int onLayer = layer::kFirstPopup;
  for (const PopupEntry& entry : MenuPopups()) {
    const Popup popup = MakePopup(scene, popups.transform(), entry.name, entry.card);
    entry.build(scene, popup, entry.card, parts);
    // An entry's states share one layer, so its hide state takes over from whichever state showed
    // it. The layers run from 10 for the leaderboard to 16 for the coins shop, whose two show
    // states both play on 16.
    for (const char* show : entry.shows) parts.menu.AddState(PopupShown(show, entry.name, onLayer));
    parts.menu.AddState(PopupHidden(entry.hide, entry.name, onLayer));
    ++onLayer;
  }
}

}  // namespace menu
