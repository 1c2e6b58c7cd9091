/*
 * Runs the shop's cards, the diamond exchange and the skin and trail pickers on small scenes built
 * in code, and compares what they show with what the store holds. A test writes PlayerPrefs first,
 * then calls Open, which builds the scene and runs a frame so the components take up the stored
 * values. After that it calls the components directly, with no taps, and reads labels, sprites and
 * keys back. Opening again on the same store stands for a restart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu/CoinsShopExchange.h"
#include "menu/SkinPicker.h"
#include "menu/SkinShower.h"
#include "menu/TrailSkinPicker.h"
#include "menu/UIManager.h"
#include "menu/menu_canvas.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "support/game_fixture.h"

namespace {

// The defaults describe a ship card sold for 100 coins, so a test names only what differs.
struct CardOffer {
  std::string name;
  int price = 100;
  bool trail = false;
  bool diamond = false;
};

// The shop's cards with their parts, on a canvas whose conductor holds the stored wallet.
class ShopTest : public EngineTest {
 protected:
  // Optional because it needs a scene to be built on; each opening replaces it with one for the
  // new scene.
  std::optional<MenuCanvas> canvas;
  // Points at components the scene owns, in the order of the offers, and is good only until the
  // next scene is opened.
  std::vector<SkinShower*> cards;

  void Open(const std::vector<CardOffer>& offers) {
    cards.clear();
    // The offers are captured by value, so the callback does not depend on the caller's temporary
    // list.
    OpenScene([this, offers](Scene& s) {
      canvas.emplace(s);
      for (const CardOffer& offer : offers) cards.push_back(&AddCard(offer));
    });
    // The wallet is loaded by hand before the frame runs, so balances must be in the store before
    // Open is called.
    canvas->conductor->LoadCoinsData();
    RunFrames(1);
  }

  // Builds a card with its three state objects all active and placeholder texts. That matches
  // neither ShowsOwned nor ShowsForSale, so a card that never settles its own state fails both
  // checks.
  SkinShower& AddCard(const CardOffer& offer) {
    Scene& s = canvas->root->scene();
    GameObject& card = s.CreateObject("Card " + offer.name, &canvas->root->transform());
    auto& shower = card.AddComponent<SkinShower>();
    shower.skinName = offer.name;
    shower.skinPrice = offer.price;
    shower.isSkinTrail = offer.trail;
    shower.isPriceDiamond = offer.diamond;
    shower.uiManagerScript = *canvas->conductor;
    shower.skinNameTxt = canvas->AddLabel("Name", &card.transform());
    shower.skinNameTxt->text = "set up name";
    shower.skinPriceTxt = canvas->AddLabel("Price", &card.transform());
    shower.skinPriceTxt->text = "set up price";
    shower.selectSkinImg = s.CreateObject("Owned", &card.transform());
    shower.selectSkinBtn = s.CreateObject("Select", &card.transform());
    shower.BuySkinBtn = s.CreateObject("Buy", &card.transform());
    shower.coin_diamondImg = s.CreateObject("Currency", &card.transform()).AddComponent<Image>();
    // Each card starts with the coin; one priced in diamonds has to swap in diamondSprite itself.
    shower.coin_diamondImg->sprite = {"coin"};
    shower.diamondSprite = {"diamond"};
    return shower;
  }

  // All three parts are checked here and in ShowsForSale, so a card switched only halfway counts
  // as neither.
  static bool ShowsOwned(const SkinShower& card) {
    return card.selectSkinImg->activeSelf() && card.selectSkinBtn->activeSelf() &&
           !card.BuySkinBtn->activeSelf();
  }
  static bool ShowsForSale(const SkinShower& card) {
    return !card.selectSkinImg->activeSelf() && !card.selectSkinBtn->activeSelf() &&
           card.BuySkinBtn->activeSelf();
  }
};

TEST_F(ShopTest, ACardShowsOwnedOnlyWithItsOwnKindsKey) {
  struct Case {
    bool trail;
    const char* storedKey;
    bool owned;
  };
  // The key is the kind's prefix followed by the name, as in "trailOwned" + "Comet". The crossed
  // cases show that one kind's key does not open the other, and the last that the name's case
  // matters.
  for (const Case c : {Case{false, "skinOwnedComet", true}, Case{true, "trailOwnedComet", true},
                       Case{false, "trailOwnedComet", false}, Case{true, "skinOwnedComet", false},
                       Case{false, "skinOwnedcomet", false}}) {
    SCOPED_TRACE(std::string(c.trail ? "trail card, " : "ship card, ") + c.storedKey);
    // A fresh store for each case, or a key from an earlier one would still mark the card as
    // owned.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt(c.storedKey, 1);
    Open({{.name = "Comet", .price = 250, .trail = c.trail}});
    const SkinShower& card = *cards[0];
    EXPECT_EQ(card.skinOwned, c.trail ? "trailOwned" : "skinOwned");
    EXPECT_EQ(card.skinNameTxt->text, "Comet");
    if (c.owned) {
      EXPECT_TRUE(ShowsOwned(card));
    } else {
      EXPECT_TRUE(ShowsForSale(card));
      EXPECT_EQ(card.skinPriceTxt->text, "250");
    }
  }
}

TEST_F(ShopTest, BuyingWithExactlyThePriceLeavesZeroAndTheCardStaysOwnedAfterARestart) {
  // The balance equals the price, the edge at which a purchase must still go through: 100 - 100 =
  // 0.
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 100);
  Open({{.name = "Comet", .price = 100}, {.name = "Nova", .price = 100, .trail = true}});
  cards[0]->BuySkin();
  EXPECT_EQ(canvas->conductor->coinsAmount, 0);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT, -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("skinOwnedComet"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("trailOwnedComet"));
  EXPECT_TRUE(ShowsOwned(*cards[0])) << "the buy button goes at once";
  EXPECT_TRUE(ShowsForSale(*cards[1]));
  EXPECT_FALSE(PlayerPrefs::HasKey(Keys::SHIP_SKIN_SELECTED)) << "buying does not select";

  // The wallet is already 0, but its label runs down from 100 over time: halfway it reads
  // something between, and after 1.2 seconds in all it has arrived.
  RunSeconds(0.5f);
  const int shown = std::stoi(canvas->coins->text);
  EXPECT_GT(shown, 0) << "the balance counts down";
  EXPECT_LT(shown, 100);
  RunSeconds(0.7f);
  EXPECT_EQ(canvas->coins->text, "0");

  // The store is kept while the scene and its cards are new, so ownership can only come from the
  // saved key. The label now reads 0 without a countdown.
  Open({{.name = "Comet", .price = 100}, {.name = "Nova", .price = 100, .trail = true}});
  EXPECT_TRUE(ShowsOwned(*cards[0]));
  EXPECT_TRUE(ShowsForSale(*cards[1]));
  EXPECT_EQ(canvas->coins->text, "0");
}

TEST_F(ShopTest, TooFewCoinsOrDiamondsTellTheShortfallAndChangeNothing) {
  struct Case {
    bool diamond;
    int coins, diamonds, price;
    const char* title;
    const char* message;
  };
  // The message gives the price less the balance: 100 - 30 = 70 coins, and 15 - 10 = 5 diamonds.
  // The second case holds 5000 coins, so a card that checked the wrong currency would sell.
  for (const Case c :
       {Case{false, 30, 10, 100, "Not enough coins!", "you need <color=#80E3E1FF>70</color> more coins."},
        Case{true, 5000, 10, 15, "Not enough diamonds!",
             "you need <color=#63C1BF>5</color> more diamonds."}}) {
    SCOPED_TRACE(c.title);
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt(Keys::COINS_AMOUNT, c.coins);
    PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, c.diamonds);
    Open({{.name = "Comet", .price = c.price, .diamond = c.diamond}});
    cards[0]->BuySkin();
    RunFrames(2);
    EXPECT_EQ(canvas->alertTitle->text, c.title);
    EXPECT_EQ(canvas->alertMsg->text, c.message);
    EXPECT_TRUE(canvas->alertMsg->gameObject().activeSelf()) << "a message alert, not the level block";
    EXPECT_EQ(canvas->conductor->coinsAmount, c.coins);
    EXPECT_EQ(canvas->conductor->diamondAmount, c.diamonds);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), c.coins);
    EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT), c.diamonds);
    EXPECT_FALSE(PlayerPrefs::HasKey("skinOwnedComet"));
    EXPECT_TRUE(ShowsForSale(*cards[0]));
  }
}

TEST_F(ShopTest, ADiamondCardShowsTheDiamondAndIsPaidInDiamonds) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 500);
  // Diamonds are left unset to get the starting 10. Both cards cost 4, so only the currency flag
  // sets their pictures apart.
  Open({{.name = "Comet", .price = 4, .trail = true, .diamond = true}, {.name = "Nova", .price = 4}});
  EXPECT_EQ(cards[0]->coin_diamondImg->sprite.name, "diamond");
  EXPECT_EQ(cards[1]->coin_diamondImg->sprite.name, "coin");
  cards[0]->BuySkin();
  EXPECT_EQ(canvas->conductor->diamondAmount, 6) << "a new player's 10 diamonds, less 4";
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT), 6);
  EXPECT_EQ(canvas->conductor->coinsAmount, 500);
  EXPECT_EQ(PlayerPrefs::GetInt("trailOwnedComet"), 1);
  EXPECT_TRUE(ShowsOwned(*cards[0]));
  // Long enough for the counting label to settle before it is read.
  RunSeconds(1.2f);
  EXPECT_EQ(canvas->diamonds->text, "6");
  EXPECT_EQ(canvas->coins->text, "500");
}

TEST_F(ShopTest, TheRocketCardKeepsItsSetUpState) {
  PlayerPrefs::SetInt("skinOwnedRocket", 1);
  // Built without Open, because the parts must be changed before the card's first frame.
  OpenScene([this](Scene& s) {
    canvas.emplace(s);
    SkinShower& rocket = AddCard({.name = "Rocket", .price = 0});
    // Owned off with Select and Buy both on is a mix that no other card settles into. With the
    // ownership key stored as well, any update by the card would show in the checks below.
    rocket.selectSkinImg->SetActive(false);
    rocket.BuySkinBtn->SetActive(true);
    cards = {&rocket};
  });
  RunFrames(1);
  const SkinShower& rocket = *cards[0];
  EXPECT_EQ(rocket.skinOwned, "skinOwned");
  EXPECT_EQ(rocket.skinNameTxt->text, "set up name");
  EXPECT_EQ(rocket.skinPriceTxt->text, "set up price");
  EXPECT_FALSE(rocket.selectSkinImg->activeSelf());
  EXPECT_TRUE(rocket.selectSkinBtn->activeSelf());
  EXPECT_TRUE(rocket.BuySkinBtn->activeSelf());
}

TEST_F(ShopTest, TheCoinsPanelExchangesDiamondsThroughTheConductor) {
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 3);
  Open({});
  auto& exchange = canvas->root->AddComponent<CoinsShopExchange>();
  exchange.uiMan = *canvas->conductor;
  // Two of the three diamonds go and the coins come to 2000. The next call asks for 5 with 1 left,
  // so it is refused with an alert and takes nothing.
  exchange.ExangeDiamonds(2);
  EXPECT_EQ(canvas->conductor->diamondAmount, 1);
  EXPECT_EQ(canvas->conductor->coinsAmount, 2000);
  exchange.ExangeDiamonds(5);
  EXPECT_EQ(canvas->alertTitle->text, "Insufficent diamonds");
  EXPECT_EQ(canvas->conductor->diamondAmount, 1);
}

// The shop's ship preview and its trail, with a selection mark per skin and per trail.
class PickerTest : public EngineTest {
 protected:
  SkinPicker* skins = nullptr;
  TrailSkinPicker* trails = nullptr;

  // Sprites, materials and marks carry their index in their names, so the Expect helpers can tell
  // which entry was picked. Stored choices must be written before this runs.
  void Open() {
    OpenScene([this](Scene& s) {
      GameObject& shop = s.CreateObject("Shop");
      GameObject& preview = s.CreateObject("Preview", &shop.transform());
      skins = &shop.AddComponent<SkinPicker>();
      skins->playerSamplePart1Sprite =
          s.CreateObject("Part1", &preview.transform()).AddComponent<SpriteRenderer>();
      skins->playerSamplePart2Sprite =
          s.CreateObject("Part2", &preview.transform()).AddComponent<SpriteRenderer>();
      skins->playerSampleuntoutchAbleSprites =
          s.CreateObject("Details", &preview.transform()).AddComponent<SpriteRenderer>();
      // Eight skins, 0 to 7: "skin7" is the last known name and "skin8" the first unknown one.
      for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        skins->part1Sprites.push_back({"primary" + n});
        skins->part2Sprites.push_back({"secondary" + n});
        skins->untoutchAbleSprites.push_back({"details" + n});
        skins->selectedImgs.push_back(Mark(s, shop, "skin mark " + n));
      }
      trails = &shop.AddComponent<TrailSkinPicker>();
      trails->trailRend = preview.AddComponent<TrailRenderer>();
      trails->skinThicknessLevel = {0.2f, 0.45f};
      for (int i = 0; i < 5; ++i) {
        Material look;
        look.name = "trail" + std::to_string(i);
        // The last value is an index into skinThicknessLevel: trails 0 and 1 get width 0.2, trails
        // 2 to 4 get 0.45. The first trail is named "default", not "skin0".
        trails->trailsMat.push_back({i == 0 ? "default" : "skin" + std::to_string(i), look, i < 2 ? 0 : 1});
        trails->selectedImgs.push_back(Mark(s, shop, "trail mark " + std::to_string(i)));
      }
    });
    RunFrames(1);
  }

  static Image* Mark(Scene& s, GameObject& shop, const std::string& name) {
    auto& mark = s.CreateObject(name, &shop.transform()).AddComponent<Image>();
    // Off from the start, so a mark that is on was turned on by a picker.
    mark.SetEnabled(false);
    return &mark;
  }

  // Which marks are on: exactly one is expected.
  static std::vector<int> MarksOn(const std::vector<Ref<Image>>& marks) {
    std::vector<int> on;
    for (size_t i = 0; i < marks.size(); ++i) {
      if (marks[i]->enabled()) on.push_back(static_cast<int>(i));
    }
    return on;
  }

  // The three sprites and the mark must agree on one index. Comparing the whole list of lit marks
  // also catches an old mark left on beside the new one.
  void ExpectSkin(int i) {
    const std::string n = std::to_string(i);
    EXPECT_EQ(skins->playerSamplePart1Sprite->sprite.name, "primary" + n);
    EXPECT_EQ(skins->playerSamplePart2Sprite->sprite.name, "secondary" + n);
    EXPECT_EQ(skins->playerSampleuntoutchAbleSprites->sprite.name, "details" + n);
    EXPECT_EQ(MarksOn(skins->selectedImgs), std::vector<int>{i});
  }

  void ExpectTrail(int i, float width) {
    EXPECT_EQ(trails->trailRend->material.name, "trail" + std::to_string(i));
    // Exact float comparison works here because the width is expected to be the table's entry
    // unchanged, not a computed value.
    EXPECT_EQ(trails->trailRend->widthMultiplier, width);
    EXPECT_EQ(MarksOn(trails->selectedImgs), std::vector<int>{i});
  }
};

TEST_F(PickerTest, WithNoStoredChoicesThePreviewWearsSkinAndTrailZero) {
  Open();
  ExpectSkin(0);
  ExpectTrail(0, 0.2f);
  // Having no stored choice is not an unknown name, so the fallback to skin 0 logs nothing.
  EXPECT_FALSE(WasLogged("Skin not registred Yet"));
}

TEST_F(PickerTest, ThePreviewStartsWithTheStoredChoices) {
  // Both are the last entries of their lists, 7 of the skins and 4 of the trails, so the ends of
  // the lists are reached too.
  PlayerPrefs::SetString(Keys::SHIP_SKIN_SELECTED, "skin7");
  PlayerPrefs::SetString(Keys::TRAIL_SKIN_SELECTED, "skin4");
  Open();
  ExpectSkin(7);
  ExpectTrail(4, 0.45f);
}

TEST_F(PickerTest, SelectingASkinMovesTheMarkAndStoresTheNameAsPassed) {
  Open();
  struct Case {
    const char* name;
    int index;
    bool logged;
  };
  // "skin8" and "Default" match no entry, so they show skin 0 and log a line, while "default" in
  // lower case is a known name for skin 0 and stays quiet.
  for (const Case c : {Case{"skin3", 3, false}, Case{"skin1", 1, false}, Case{"skin8", 0, true},
                       Case{"Default", 0, true}, Case{"default", 0, false}}) {
    SCOPED_TRACE(c.name);
    // Called to drop the lines logged so far, so the comparison below sees only this selection's.
    Logged();
    skins->SelectSkin(c.name);
    ExpectSkin(c.index);
    // The name is stored even when it is unknown: after "skin8" the preview wears skin 0, yet the
    // store holds "skin8".
    EXPECT_EQ(PlayerPrefs::GetString(Keys::SHIP_SKIN_SELECTED), c.name);
    EXPECT_EQ(Logged(),
              c.logged ? std::vector<std::string>{"Skin not registred Yet"} : std::vector<std::string>{});
  }
}

TEST_F(PickerTest, SelectingATrailTakesItsMaterialAndWidthEntry) {
  Open();
  struct Case {
    const char* name;
    int index;
    float width;
    bool logged;
  };
  // "comet" follows a trail of width 0.45, so the fallback to trail 0 must bring the width back to
  // 0.2 along with the material.
  for (const Case c :
       {Case{"skin3", 3, 0.45f, false}, Case{"skin1", 1, 0.2f, false}, Case{"skin2", 2, 0.45f, false},
        Case{"comet", 0, 0.2f, true}, Case{"skin5", 0, 0.2f, true}}) {
    SCOPED_TRACE(c.name);
    Logged();
    trails->SelectSkin(c.name);
    ExpectTrail(c.index, c.width);
    EXPECT_EQ(PlayerPrefs::GetString(Keys::TRAIL_SKIN_SELECTED), c.name);
    EXPECT_EQ(Logged(),
              c.logged ? std::vector<std::string>{"Skin not registred Yet"} : std::vector<std::string>{});
  }
}

TEST_F(PickerTest, ASampleIsShownWithoutBeingStored) {
  PlayerPrefs::SetString(Keys::SHIP_SKIN_SELECTED, "skin2");
  Open();
  // A sample moves the preview and the mark just as a selection does; only the store stays behind,
  // with "skin2" kept and no trail key created.
  skins->ChangeSkinSample("skin6");
  trails->ChangeSkinSample("skin3");
  ExpectSkin(6);
  ExpectTrail(3, 0.45f);
  EXPECT_EQ(PlayerPrefs::GetString(Keys::SHIP_SKIN_SELECTED), "skin2");
  EXPECT_FALSE(PlayerPrefs::HasKey(Keys::TRAIL_SKIN_SELECTED));
}

}  // namespace
