/*
 * Each test stores a wallet and a level, calls Open, and then buys on the panel by calling it
 * directly. Open builds the scene, brings the stored balance into the conductor and runs one
 * frame, so whatever a test stores has to be stored before it. A purchase is followed along three
 * paths: the panel's own fields, what its widgets show, and what the preference store holds.
 * ExpectBuyable and ExpectMax check the whole look of the panel at once, so a refused purchase is
 * also seen to have left nothing half changed.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu/PowUpUpgradePanel.h"
#include "menu/menu_canvas.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "support/game_fixture.h"

namespace {

// One power-up's upgrade panel with five level marks, on a canvas whose conductor holds the stored
// wallet and the price list.
class UpgradesTest : public EngineTest {
 protected:
  // Equals the number of prices given in Open: levels 0 to 4 each have a price for the next step,
  // and level 5 is the top.
  static constexpr int kMarks = 5;
  // Optional so that Open can run twice in one test: emplace drops the old canvas and makes one
  // for the new scene. The pointers below refer to objects of the current scene and are set again
  // by each Open.
  std::optional<MenuCanvas> canvas;
  PowUpUpgradePanel* panel = nullptr;
  Label* caption = nullptr;

  void Open() {
    OpenScene([this](Scene& s) {
      canvas.emplace(s);
      // Entry i is the price of going from level i to i + 1, so a panel at level 2 shows 300.
      canvas->conductor->priceOfUpgradeDependingOnLvl = {100, 200, 300, 400, 500};
      GameObject& root = s.CreateObject("Magnet panel", &canvas->root->transform());
      panel = &root.AddComponent<PowUpUpgradePanel>();
      panel->powUpName = std::string(Keys::MAGNET);
      panel->uiManagerScript = *canvas->conductor;
      panel->priceTxt = canvas->AddLabel("Price", &root.transform());
      panel->coinImg = s.CreateObject("Coin", &root.transform()).AddComponent<Image>();
      for (int i = 0; i < kMarks; ++i) {
        auto& mark = s.CreateObject("Level" + std::to_string(i), &root.transform()).AddComponent<Image>();
        // Marks start switched off, so one that is found on was switched on by the panel.
        mark.SetEnabled(false);
        panel->imgLevels.push_back(mark);
      }
      GameObject& buy = s.CreateObject("Buy", &root.transform());
      buy.AddComponent<Image>().sprite = {"button_buy"};
      panel->buyBtn = buy.AddComponent<Button>();
      // The panel is handed no reference to this label, yet the tests expect it to go off together
      // with the button at the top level.
      caption = &canvas->AddLabel("Caption", &buy.transform());
      panel->maxLevelSprite = {"button_max"};
    });
    canvas->conductor->LoadCoinsData();
    RunFrames(1);
  }

  int MarksShown() const {
    int shown = 0;
    for (const Ref<Image>& mark : panel->imgLevels) shown += mark->enabled() ? 1 : 0;
    return shown;
  }

  void ExpectMax() {
    EXPECT_EQ(panel->currentLevel, kMarks);
    EXPECT_EQ(MarksShown(), kMarks);
    EXPECT_EQ(panel->priceTxt->text, "Max");
    EXPECT_FALSE(panel->buyBtn->enabled());
    EXPECT_FALSE(panel->coinImg->enabled());
    EXPECT_EQ(panel->buyBtn->GetComponent<Image>()->sprite.name, "button_max");
    EXPECT_FALSE(caption->enabled());
  }

  // The count and the loop work together: at level 2 exactly two marks are on, and marks 0 and 1
  // are among them, so no gap and no extra mark can pass.
  void ExpectBuyable(int level, const char* price) {
    EXPECT_EQ(panel->currentLevel, level);
    EXPECT_EQ(MarksShown(), level);
    for (int i = 0; i < level; ++i) EXPECT_TRUE(panel->imgLevels[static_cast<size_t>(i)]->enabled()) << i;
    EXPECT_EQ(panel->priceTxt->text, price);
    EXPECT_TRUE(panel->buyBtn->enabled());
    EXPECT_TRUE(panel->coinImg->enabled());
    EXPECT_EQ(panel->buyBtn->GetComponent<Image>()->sprite.name, "button_buy");
    EXPECT_TRUE(caption->enabled());
  }
};

TEST_F(UpgradesTest, ThePanelShowsTheStoredLevelAndTheNextLevelsPrice) {
  struct Case {
    std::optional<int> stored;
    int level;
    const char* price;
  };
  // A missing key and a negative level both count as level 0. The cases end at 4, the last level
  // that still has a price.
  for (const Case& c : {Case{std::nullopt, 0, "100"}, Case{0, 0, "100"}, Case{2, 2, "300"}, Case{4, 4, "500"},
                        Case{-3, 0, "100"}}) {
    // Here -99 only labels the case without a stored level in a failure message; it is never
    // stored.
    SCOPED_TRACE(c.stored.value_or(-99));
    // A new store for each case, so that no level from the case before is left in it.
    PlayerPrefs::OpenInMemory();
    if (c.stored) PlayerPrefs::SetInt(Keys::MAGNET, *c.stored);
    Open();
    ExpectBuyable(c.level, c.price);
  }
}

TEST_F(UpgradesTest, BuyingRaisesTheLevelAndChargesThePriceShown) {
  // Just enough for the first two steps, 100 + 200, so the second purchase tests a balance equal
  // to the price.
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 300);
  Open();
  panel->BuyUpgrade();
  ExpectBuyable(1, "200");
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::MAGNET), 1);
  EXPECT_EQ(canvas->conductor->coinsAmount, 200);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 200);
  panel->BuyUpgrade();
  ExpectBuyable(2, "300");
  EXPECT_EQ(canvas->conductor->coinsAmount, 0) << "exactly the price leaves nothing";
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::MAGNET), 2);
  // The field and the store were right without a frame being run; the label needs about a second
  // to reach the new balance.
  RunSeconds(1.2f);
  EXPECT_EQ(canvas->coins->text, "0");

  // The charge is read from the price label, not from the price list: with "0" shown, an empty
  // wallet still buys level 3, whose listed price is 300. The panel then writes the next listed
  // price, 400, over it.
  panel->priceTxt->text = "0";
  panel->BuyUpgrade();
  EXPECT_EQ(panel->priceAmount, 0);
  ExpectBuyable(3, "400");
}

TEST_F(UpgradesTest, TooFewCoinsTellTheShortfallAndChangeNothing) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 40);
  Open();
  panel->BuyUpgrade();
  EXPECT_EQ(canvas->alertTitle->text, "Not enough coins!");
  // The shortfall is the price less the balance: 100 - 40 = 60.
  EXPECT_EQ(canvas->alertMsg->text, "you need <color=#80E3E1FF>60</color> more coins.");
  EXPECT_TRUE(canvas->alertMsg->gameObject().activeSelf());
  ExpectBuyable(0, "100");
  // HasKey is asked because a stored 0 would also mean level 0; the refusal must not write the key
  // at all.
  EXPECT_FALSE(PlayerPrefs::HasKey(Keys::MAGNET));
  EXPECT_EQ(canvas->conductor->coinsAmount, 40);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 40);
}

TEST_F(UpgradesTest, BuyingTheLastLevelShowsMaxThenAndAfterARestart) {
  PlayerPrefs::SetInt(Keys::MAGNET, kMarks - 1);
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 1000);
  Open();
  panel->BuyUpgrade();
  ExpectMax();
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::MAGNET), kMarks);
  EXPECT_EQ(canvas->conductor->coinsAmount, 500);
  // The second Open builds a new scene, so the top level it shows can only come from the store.
  Open();
  ExpectMax();
}

TEST_F(UpgradesTest, AStoredLevelPastTheLastMarkIsTheTopLevelAndBuysNothing) {
  PlayerPrefs::SetInt(Keys::MAGNET, 9);
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 1000);
  Open();
  ExpectMax();
  // Calling the method directly goes past the disabled button, so the purchase itself has to
  // refuse at the top level.
  panel->BuyUpgrade();
  ExpectMax();
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::MAGNET), 9) << "the store is only read";
  EXPECT_EQ(canvas->conductor->coinsAmount, 1000);
}

TEST_F(UpgradesTest, APriceThatIsNoNumberIsLoggedAndBuysNothing) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 1000);
  Open();
  // The last text starts with digits: reading it as 12 would be affordable with 1000 coins, so the
  // whole text has to be a number.
  for (const char* shown : {"Max", "", "12a"}) {
    SCOPED_TRACE(shown);
    // Takes away the lines logged so far, so the comparison below sees those of this purchase
    // alone.
    Logged();
    panel->priceTxt->text = shown;
    panel->BuyUpgrade();
    EXPECT_EQ(Logged(),
              std::vector<std::string>{"Upgrade price not a number: \"" + std::string(shown) + "\""});
    EXPECT_EQ(panel->currentLevel, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey(Keys::MAGNET));
    EXPECT_EQ(canvas->conductor->coinsAmount, 1000);
    EXPECT_EQ(canvas->alertTitle->text, "");
  }
}

}  // namespace
