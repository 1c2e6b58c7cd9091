/*
 * Builds the upgrades page: a header and one row for each offer read from the catalogue. A row
 * carries a PowUpUpgradePanel, and its fields are filled here with the widgets belonging to it:
 * level marks, coin, price and buy button. Two views share the row's place, the offer itself and a
 * detail box, and the row's own Animator swaps them. Navigation and the detail box go through
 * UIManager, buying through the row's panel. The page is handed back inactive.
 */
#include <string>

#include "menu/PowUpUpgradePanel.h"
#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/scene.h"
#include "setup/Look.h"
#include "setup/MenuCatalogue.h"
#include "setup/MenuLayout.h"
#include "setup/MenuPages.h"
#include "setup/Widgets.h"

namespace menu {

namespace {

constexpr Vector2 kRow{1000, 200};
constexpr int kMarks = 5;  // the top level: the power-ups' duration table ends at level 5

// Lower-cases the key behind a prefix, so "SlowMow" would give "pow_slowmow"; "luckyPat" is the
// exception and maps to "pow_lucky". The cast to unsigned char is needed because std::tolower is
// undefined for negative char values.
std::string IconOf(const std::string& key) {
  if (key == "luckyPat") return "pow_lucky";
  std::string icon = "pow_";
  for (char c : key) icon += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return icon;
}

// The detail box grows out of its row in place of the row's face, and shrinks back into it.
void AddDetailStates(Animator& anim, GameObject& face, GameObject& details) {
  constexpr float kShow = 0.28f, kHide = 0.2f;
  // Face and box swap at time 0, so the box is already in the face's place when it starts to grow.
  anim.AddState({"ShowDetailsPowUp",
                 kShow,
                 false,
                 {},
                 {{face, AnimProperty::Active, {{0, 0}}},
                  {details, AnimProperty::Active, {{0, 1}}},
                  {details, AnimProperty::ScaleY, {{0, 0.2f}, {kShow, 1}}, Ease::OutBack}},
                 {}});
  // The swap back waits for the end: the keys at 0.99 of kHide hold the box on and the face off
  // until the shrinking is done, then both change together.
  anim.AddState({"HideDetailsPowUp",
                 kHide,
                 false,
                 {},
                 {{details, AnimProperty::ScaleY, {{0, 1}, {kHide, 0.2f}}, Ease::InCubic},
                  {details, AnimProperty::Active, {{0, 1}, {kHide * 0.99f, 1}, {kHide, 0}}},
                  {face, AnimProperty::Active, {{0, 0}, {kHide * 0.99f, 0}, {kHide, 1}}}},
                 {}});
}

// The offer's key names the row, picks its icon and tells the panel which power-up it sells. The
// button callbacks keep references to ui and to the row's panel, so ui must live as long as the
// page does.
void UpgradeRow(Scene& scene, Transform& page, const UpgradeOffer& offer, float y, UIManager& ui) {
  GameObject& row = MakeRect(scene, offer.key, page, kMiddle, {0, y}, kRow);
  row.tag = "PowUpPanel";
  MakeImage(scene, "Back", row.transform(), kMiddle, {0, 0}, kRow, "panel");
  PowUpUpgradePanel& panel = row.AddComponent<PowUpUpgradePanel>();
  panel.powUpName = offer.key;
  panel.uiManagerScript = ui;
  panel.maxLevelSprite = {"button_max"};

  GameObject& faceObject = MakeRect(scene, "Face", row.transform(), kMiddle, {0, 0}, kRow);
  Transform& face = faceObject.transform();
  // The icon opens the detail box.
  Button& icon = MakeButton(scene, "Icon", face, kMiddle, {-410, 0}, {130, 130}, IconOf(offer.key),
                            [&ui] { ui.ShowPowUpDetails(); });
  MakeImage(scene, "Info", icon.transform(), kMiddle, {50, -48}, {50, 50}, "icon_info");
  Label& name = MakeLabel(scene, "Name", face, {0, 0.5f}, {380, 42}, {420, 64}, 50);
  name.alignment = TextAlign::Left;
  name.text = offer.title;
  // Every mark is a pair in one spot: the dim picture stays, and the lit one over it starts
  // disabled. Only the lit ones go to the panel, in order from left to right. Centres are counted
  // from the row's left edge, 78 apart: 210 for the first, 210 + 4 * 78 = 522 for the fifth.
  for (int i = 0; i < kMarks; ++i) {
    MakeImage(scene, "MarkOff" + std::to_string(i), face, {0, 0.5f}, {210 + i * 78.0f, -40}, {66, 28},
              "mark_off");
    Image& mark = MakeImage(scene, "Mark" + std::to_string(i), face, {0, 0.5f}, {210 + i * 78.0f, -40},
                            {66, 28}, "mark_on");
    mark.SetEnabled(false);
    panel.imgLevels.emplace_back(&mark);
  }
  Image& coin = MakeImage(scene, "Coin", face, kMiddle, {100, 0}, {54, 54}, "coin");
  panel.coinImg = coin;
  Label& price = MakeLabel(scene, "Price", face, kMiddle, {215, 0}, {150, 70}, 46, look::kCoinGold);
  price.alignment = TextAlign::Left;
  panel.priceTxt = price;
  Button& buy = MakeButton(scene, "Buy", face, kMiddle, {380, 0}, {190, 100}, "button_buy",
                           [&panel] { panel.BuyUpgrade(); });
  MakeLabel(scene, "Text", buy.transform(), kMiddle, {0, -2}, {190, 100}, 40).text = "UP";
  panel.buyBtn = buy;

  GameObject& details = MakeRect(scene, "Details", row.transform(), kMiddle, {0, 0}, kRow);
  MakeImage(scene, "Back", details.transform(), kMiddle, {0, 0}, kRow, "panel_dialog");
  Label& text = MakeLabel(scene, "Text", details.transform(), kMiddle, {-50, 0}, {820, 170}, 40);
  text.wordWrap = true;
  text.text = offer.details;
  IconButton(scene, "Close", details.transform(), kMiddle, {440, 0}, 100, "icon_close",
             [&ui] { ui.HidePowUpDetails(); });
  details.SetActive(false);
  // Each row has an Animator of its own whose tracks hold that row's objects, which is why the
  // same two state names can be used on every row.
  AddDetailStates(row.AddComponent<Animator>(), faceObject, details);
}

}  // namespace

// The page is placed one reference width to the right, which is where its slide in starts.
GameObject& BuildUpgradesPage(Scene& scene, Transform& canvas, UIManager& ui) {
  GameObject& page = MakeRect(scene, "Upgrades", canvas, kMiddle, {look::kReferenceWidth, 0},
                              {look::kReferenceWidth, look::kReferenceHeight});
  // Drawn over the ship preview, which waits behind it on the home spot.
  page.AddComponent<Canvas>().sortingOrder = kUpgradesOrder;
  MakeImage(scene, "Back", page.transform(), kMiddle, {0, 0}, {look::kReferenceWidth, look::kReferenceHeight},
            "", look::kNight);
  IconButton(scene, "Back", page.transform(), kMiddle, kHeaderBack, kHeaderButton, "icon_back",
             [&ui] { ui.UpgradeToShop(); });
  MakeLabel(scene, "Title", page.transform(), kMiddle, {0, kHeaderY}, {600, 110}, 80).text = "UPGRADES";
  IconButton(scene, "Home", page.transform(), kMiddle, HeaderRight(1), kHeaderButton, "icon_home",
             [&ui] { ui.ReturnUpgradeToMenu(); });
  IconButton(scene, "ToCoinsShop", page.transform(), kMiddle, HeaderRight(0), kHeaderButton,
             "icon_coins_plus", [&ui] { ui.UpgradeToCoinsShop(); });

  // Prices are appended, not replaced, so this page is to be built once for a given UIManager; a
  // second build would put the whole list in twice.
  for (int price : ReadUpgradePrices()) ui.priceOfUpgradeDependingOnLvl.push_back(price);
  // Place takes a row's height and gives the position for it, so the rows appear in the order the
  // catalogue lists them.
  VStack column(kHeaderY - 100, 14);
  for (const UpgradeOffer& offer : ReadUpgrades())
    UpgradeRow(scene, page.transform(), offer, column.Place(kRow.y), ui);
  page.SetActive(false);
  return page;
}

}  // namespace menu
