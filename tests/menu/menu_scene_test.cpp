// The real menu scene from the scene setup: what it shows at start from a saved store, the shop's
// colour marks once it shows, and a skin bought, chosen and worn by the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "bot/ScreenView.h"
#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "setup/Dialog.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"

namespace {

class MenuSceneTest : public EngineTest {
 protected:
  Scene& OpenMenu() {
    RegisterScenes();
    Scene& scene = SceneManager::Open(kMainMenu);
    RunFrames(2);
    return scene;
  }
  static Scene& Active() { return *SceneManager::GetActiveScene(); }
  // An object by its path from a root, as the scene report names it.
  static GameObject& At(const std::string& path) {
    const size_t slash = path.find('/');
    GameObject* root = Active().Find(path.substr(0, slash));
    EXPECT_NE(root, nullptr) << path;
    Transform* t = &root->transform();
    for (size_t start = slash + 1; slash != std::string::npos && t;) {
      const size_t next = path.find('/', start);
      t = t->Find(path.substr(start, next == std::string::npos ? std::string::npos : next - start));
      if (next == std::string::npos) break;
      start = next + 1;
    }
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  static std::string Text(const std::string& path) { return At(path).GetComponent<Label>()->text; }
  static void Tap(const std::string& path) { At(path).GetComponent<Button>()->onClick(); }
  // A real tap on the middle of the button of this path that takes taps now.
  void TapButton(const std::string& path) {
    const ScreenView view = ScreenView::Read(Active());
    const auto found = std::find_if(view.buttons.begin(), view.buttons.end(),
                                    [&](const auto& b) { return b.path == path && b.takesTap; });
    ASSERT_NE(found, view.buttons.end()) << path << " takes no tap";
    const Vector2 middle{found->rect.x + found->rect.width / 2,
                         1920 - (found->rect.y + found->rect.height / 2)};
    EngineTest::Press(middle);
    RunFrames(1);
    Release(middle);
  }
  static UIManager& Conductor() { return *At("Canvas").GetComponent<UIManager>(); }
};

TEST_F(MenuSceneTest, TheMenuOpensOnTheSavedWalletLevelAndBest) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 4350);
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 12);
  PlayerPrefs::SetInt(Keys::XP_LEVEL, 6000);  // level 4 begins at 4000, level 5 at 8000
  PlayerPrefs::SetInt(Keys::BEST_SCORE, 1550);
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  OpenMenu();
  EXPECT_EQ(Text("Canvas/Wallet/Coins/Amount"), "4350");
  EXPECT_EQ(Text("Canvas/Wallet/Diamonds/Amount"), "12");
  EXPECT_EQ(Text("Canvas/Home/Best"), "Best : 1550");
  EXPECT_EQ(Text("Canvas/Home/LevelBadge/Level"), "4");
  EXPECT_FLOAT_EQ(At("Canvas/Home/LevelBadge/Fill").GetComponent<Image>()->fillAmount, 0.5f);
  EXPECT_EQ(UIManager::reachedLevel, 4) << "the run that PLAY opens plays at this level";
  EXPECT_FLOAT_EQ(Manager::speed, 2.5f);
}

// A store edited by hand or damaged: a count or balance below zero is read as none, and said once.
TEST_F(MenuSceneTest, NegativeCountsAndBalancesOpenAsZeroWithALineEach) {
  const struct {
    std::string_view key;
    int stored;
    int32_t UIManager::*field;
  } counts[] = {
      {Keys::BEST_SCORE, INT_MIN, &UIManager::bestScore},
      {Keys::COINS_AMOUNT, -1, &UIManager::coinsAmount},
      {Keys::DIAMONDS_AMOUNT, -5, &UIManager::diamondAmount},
      {Keys::TOTAL_COINS_COLLECTED, -2, &UIManager::totCoinsCollectedSinceYourFirstPlay},
      {Keys::TOTAL_BOOSTS_COLLECTED, -3, &UIManager::totBoostsCollected},
      {Keys::TOTAL_BULLETS_COLLECTED, -4, &UIManager::totBulletCollected},
      {Keys::TOTAL_MAGNET_COLLECTED, -5, &UIManager::totMagnetCollected},
      {Keys::TOTAL_SHIELD_COLLECTED, -6, &UIManager::totShieldCollected},
      {Keys::TOTAL_EYE_COLLECTED, -7, &UIManager::totEyeCollected},
      {Keys::TOTAL_SLOW_MOW_COLLECTED, -8, &UIManager::totSlowMowCollected},
      {Keys::TOTAL_RARE_PATTERN_SOLVED, -9, &UIManager::totRarePatternSolved},
      {Keys::TOTAL_DEATHS, -10, &UIManager::totDeaths},
      {Keys::XP_LEVEL, -11, nullptr},
  };
  for (const auto& c : counts) PlayerPrefs::SetInt(c.key, c.stored);
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  Logged();
  OpenMenu();
  const std::vector<std::string> lines = Logged();
  for (const auto& c : counts) {
    SCOPED_TRACE(c.key);
    if (c.field) {
      EXPECT_EQ(Conductor().*c.field, 0);
    }
    const std::string line =
        "prefs: \"" + std::string(c.key) + "\" holds " + std::to_string(c.stored) + ", read as 0";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1);
  }
  EXPECT_EQ(Text("Canvas/Wallet/Coins/Amount"), "0");
  EXPECT_EQ(Text("Canvas/Wallet/Diamonds/Amount"), "0");
  EXPECT_EQ(Text("Canvas/Home/Best"), "Best : 0");
  EXPECT_EQ(Text("Canvas/Home/LevelBadge/Level"), "1");
  EXPECT_FLOAT_EQ(At("Canvas/Home/LevelBadge/Fill").GetComponent<Image>()->fillAmount, 0);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), -1) << "reading changes nothing stored";
}

TEST_F(MenuSceneTest, TheShopMarksTheStoredColoursOnceItShows) {
  PlayerPrefs::SetString("primCol", "2EE6A6FF");
  PlayerPrefs::SetString("secCol", "8A5CFFFF");
  OpenMenu();
  const auto marked = [](const char* panel, const char* code) {
    return At(std::string("Canvas/Shop/Colours/") + panel + "/" + code + "/Mark")
        .GetComponent<Image>()
        ->enabled();
  };
  Conductor().ShopBtn();
  RunSeconds(0.1f);
  EXPECT_FALSE(marked("PrimaryColours", "2EE6A6FF")) << "the marks wait for the shop to show";
  RunSeconds(0.1f);
  EXPECT_TRUE(marked("PrimaryColours", "2EE6A6FF"));
  EXPECT_TRUE(marked("SecondaryColours", "8A5CFFFF"));
  EXPECT_FALSE(marked("PrimaryColours", "FD0D4EFF"));
  EXPECT_EQ(At("ShipPreview/Bob/Primary").GetComponent<SpriteRenderer>()->color,
            *ColorUtility::ParseHtmlString("#2EE6A6FF"));
}

// Every way into the shop marks the stored colours, and on every way between the pages the ship
// preview glides from where it stands: it never jumps from one frame to the next. Once a page has
// slid away it sleeps, so that only the page the way ends on stays active.
TEST_F(MenuSceneTest, EveryWayIntoTheShopMarksTheColoursAndThePreviewNeverJumpsAndThePageLeftSleeps) {
  struct Case {
    const char* name;
    std::vector<const char*> taps;  // half a second apart, or a quarter where marked '~'
    bool endsInTheShop;
  };
  const Case cases[] = {
      {"home, shop", {"Canvas/Home/Buttons/Shop"}, true},
      {"home, upgrades, back", {"Canvas/Home/Buttons/Upgrades", "Canvas/Upgrades/Back"}, true},
      {"home, shop, upgrades, back",
       {"Canvas/Home/Buttons/Shop", "Canvas/Shop/ToUpgrades", "Canvas/Upgrades/Back"},
       true},
      {"home, upgrades, home", {"Canvas/Home/Buttons/Upgrades", "Canvas/Upgrades/Home"}, false},
      {"home, shop, upgrades, home",
       {"Canvas/Home/Buttons/Shop", "Canvas/Shop/ToUpgrades", "Canvas/Upgrades/Home"},
       false},
      {"back before the ship has arrived", {"Canvas/Home/Buttons/Shop", "~Canvas/Shop/Back"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    PlayerPrefs::SetString("primCol", "2EE6A6FF");
    PlayerPrefs::SetString("secCol", "8A5CFFFF");
    OpenMenu();
    Conductor().HideLinkAlertPanel();  // whatever the start offered
    RunSeconds(0.5f);
    const Transform& preview = At("ShipPreview").transform();
    const float home = preview.position().y;
    float largestStep = 0;
    const auto watch = [&](float seconds) {
      for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
        const float before = preview.position().y;
        RunFrames(1);
        largestStep = std::max(largestStep, std::abs(preview.position().y - before));
      }
    };
    for (const char* tap : c.taps) {
      const bool soon = tap[0] == '~';
      if (tap != c.taps.front()) watch(soon ? 0.25f : 0.5f);
      TapButton(soon ? tap + 1 : tap);
    }
    watch(1);
    // A glide moves the ship at most 0.28 a frame at its fastest; a jump is the whole way, 2.45.
    EXPECT_LT(largestStep, 0.5f);
    const std::string shown = c.endsInTheShop ? "Shop" : "Home";
    for (const std::string page : {"Home", "Shop", "Upgrades"})
      EXPECT_EQ(At("Canvas/" + page).activeSelf(), page == shown) << page;
    if (!c.endsInTheShop) {
      EXPECT_NEAR(preview.position().y, home, 1e-4f);
      continue;
    }
    EXPECT_GT(preview.position().y, home + 2) << "the ship stands over the shop";
    TapButton("Canvas/Shop/Tabs/COLOURS");
    RunFrames(1);
    for (const char* mark : {"PrimaryColours/2EE6A6FF/Mark", "SecondaryColours/8A5CFFFF/Mark"}) {
      EXPECT_TRUE(At(std::string("Canvas/Shop/Colours/") + mark).GetComponent<Image>()->enabled()) << mark;
    }
  }
}

// An alert raised from a pop-up shows in front of it, whichever of the two was built first: its
// button takes the taps, and once it is closed the pop-up under it takes them again.
TEST_F(MenuSceneTest, AnAlertRaisedFromAPopUpShowsInFrontOfIt) {
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 3);
  OpenMenu();
  Conductor().HideLinkAlertPanel();  // whatever the start offered
  RunSeconds(0.5f);
  const auto takesTap = [](const char* path) {
    for (const ScreenView::ButtonSeen& b : ScreenView::Read(Active()).buttons) {
      if (b.path == path) return b.takesTap;
    }
    return false;
  };
  for (const char* button :
       {"Canvas/Home/Buttons/Shop", "Canvas/Shop/ToCoinsShop", "Canvas/Popups/CoinsShop/Card/Exchange5"}) {
    TapButton(button);
    RunSeconds(0.5f);
  }
  EXPECT_EQ(Text("Canvas/Popups/Alert/Card/Title"), "Insufficent diamonds");
  EXPECT_TRUE(takesTap("Canvas/Popups/Alert/Card/Ok"));
  EXPECT_FALSE(takesTap("Canvas/Popups/CoinsShop/Card/Exchange1")) << "the alert's dim covers the exchange";
  TapButton("Canvas/Popups/Alert/Card/Ok");
  RunSeconds(0.5f);
  EXPECT_FALSE(At("Canvas/Popups/Alert").activeSelf());
  EXPECT_TRUE(takesTap("Canvas/Popups/CoinsShop/Card/Exchange1"));
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT), 3);
}

// The tabs not chosen fold to a point in the middle of the screen; a tap there reaches none of
// their buttons, and the report reads them as taking no tap, until their tab is chosen.
TEST_F(MenuSceneTest, TheShopsFoldedTabsTakeNoTaps) {
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  OpenMenu();
  Conductor().HideLinkAlertPanel();  // whatever the start offered
  RunSeconds(0.5f);
  ASSERT_FALSE(At("Canvas/Popups/Links").activeSelf());
  Conductor().ShopBtn();
  RunSeconds(0.5f);
  const auto locksTakingTaps = [] {
    int count = 0;
    for (const ScreenView::ButtonSeen& b : ScreenView::Read(Active()).buttons) {
      if (b.path.rfind("Canvas/Shop/Colours/", 0) == 0 && b.takesTap) ++count;
    }
    return count;
  };
  EXPECT_EQ(locksTakingTaps(), 0);
  Press({540, 960});
  RunFrames(1);
  Release({540, 960});
  RunSeconds(0.5f);
  EXPECT_FALSE(At("Canvas/Popups/Links").activeSelf());
  EXPECT_FALSE(At("Canvas/Popups/Alert").activeSelf());

  Tap("Canvas/Shop/Tabs/COLOURS");
  RunFrames(1);
  EXPECT_GT(locksTakingTaps(), 0) << "shown, the colours' locks take taps";
}

// A player with a level and coins buys the second ship, chooses it and plays: the run's ship wears
// it, the run's multiplier is the level's, and coming home shows the wallet the run left.
TEST_F(MenuSceneTest, ASkinBoughtAndChosenIsWornByTheRunAndTheWalletComesBack) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 600);
  PlayerPrefs::SetInt(Keys::XP_LEVEL, 1500);  // level 2
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  OpenMenu();
  Conductor().ShopBtn();
  RunSeconds(0.5f);
  Tap("Canvas/Shop/Ships/Ship skin1/Buy");
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 100);
  EXPECT_TRUE(PlayerPrefs::HasKey("skinOwnedNeedle"));
  EXPECT_FALSE(At("Canvas/Shop/Ships/Ship skin1/Buy").activeSelf());
  Tap("Canvas/Shop/Ships/Ship skin1/Select");
  EXPECT_EQ(PlayerPrefs::GetString(Keys::SHIP_SKIN_SELECTED), "skin1");
  EXPECT_EQ(At("ShipPreview/Bob/Primary").GetComponent<SpriteRenderer>()->sprite.name, "ship1_primary");

  Conductor().StartBtn();
  RunFrames(5);
  ASSERT_EQ(Active().name(), kMainGame);
  Press({540, 600});
  RunFrames(3);
  GameObject* ship = Active().FindWithTag("Player");
  ASSERT_NE(ship, nullptr);
  const Transform* skin = ship->transform().Find("Skin");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->Find("Primary")->gameObject().GetComponent<SpriteRenderer>()->sprite.name, "ship1_primary");
  EXPECT_EQ(Text("Canvas/HUD/Multiplier"), "x2");

  Manager& run = *At("Canvas").GetComponent<Manager>();
  run.coinsAmount = 7;  // picked up on the way
  run.Lose(*ship, ship->transform().position());
  run.Lose_After_Second_Chance();
  RunSeconds(1);
  Tap("Canvas/Panels/LosePanel/Card/Home");
  RunFrames(3);
  ASSERT_EQ(Active().name(), kMainMenu);
  RunSeconds(1.5f);
  EXPECT_EQ(Text("Canvas/Wallet/Coins/Amount"), std::to_string(PlayerPrefs::GetInt(Keys::COINS_AMOUNT)));
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 107) << "the coins picked up join the wallet";
}

// Every pop-up shows and hides by the states the conductor and the leaderboard play by name, and
// each plays on a layer of its own: all opened and closed at once, none is cut short halfway.
TEST_F(MenuSceneTest, EveryPopupShowsAndHidesByItsStatesAndNoneCutsAnotherShort) {
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  OpenMenu();
  Animator& menu = *At("Canvas").GetComponent<Animator>();
  const struct {
    const char* popup;
    std::vector<const char*> shows;
    const char* hide;
  } popups[] = {
      {"Leaderboard", {"ShowLeaderboard"}, "HideLeaderboard"},
      {"Alert", {"ShowAlertMsg"}, "HideAlertMsg"},
      {"BigAlert", {"BigAlertMsg"}, "HideBigAlertMsg"},
      {"Links", {"ShowLinksPanel"}, "HideLinksPanel"},
      {"DailyReward", {"ShowDailyReward"}, "HideDailyReward"},
      {"Credits", {"ShowCreditPanel"}, "HideCreditPanel"},
      {"CoinsShop", {"ShopToCoinsShop", "UpgradeToCoinsShop"}, "HideCoinsShop"},
  };
  const auto root = [](const char* popup) -> GameObject& {
    return At(std::string("Canvas/Popups/") + popup);
  };
  const auto shows = [&root](const char* popup) {
    const Transform& at = root(popup).transform();
    return root(popup).activeSelf() &&
           std::abs(at.Find("Dim")->gameObject().GetComponent<Image>()->color.a - kDialogDim) < 1e-3f &&
           std::abs(at.Find("Card")->localScale().x - 1) < 1e-3f;
  };
  for (const auto& p : popups) {
    for (const char* state : p.shows) {
      SCOPED_TRACE(state);
      menu.Play(state);
      RunSeconds(0.5f);
      EXPECT_TRUE(shows(p.popup));
      menu.Play(p.hide);
      RunSeconds(0.5f);
      EXPECT_FALSE(root(p.popup).activeSelf());
    }
  }
  for (const auto& p : popups) menu.Play(p.shows.front());
  RunSeconds(0.5f);
  for (const auto& p : popups) EXPECT_TRUE(shows(p.popup)) << p.popup << " opened with the others";
  for (const auto& p : popups) menu.Play(p.hide);
  RunSeconds(0.5f);
  for (const auto& p : popups)
    EXPECT_FALSE(root(p.popup).activeSelf()) << p.popup << " closed with the others";
}

// Each panel the settings list opens folds the list away, so nothing of it stands behind the
// panel, and the settings button opens the list again afterwards.
TEST_F(MenuSceneTest, EveryPanelOpenedFromTheSettingsListClosesTheList) {
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  OpenMenu();
  Conductor().HideLinkAlertPanel();  // whatever the start offered
  RunSeconds(0.5f);
  const struct {
    const char* entry;
    const char* popup;
    void (UIManager::*close)();
  } panels[] = {{"Credits", "Credits", &UIManager::HideCreditPanel},
                {"HowToPlay", "Alert", &UIManager::HideAlerMsg},
                {"RateUs", "Links", &UIManager::HideLinkAlertPanel}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p.entry);
    TapButton("Canvas/Home/Settings");
    RunSeconds(0.5f);
    ASSERT_TRUE(At("Canvas/Options").activeSelf());
    TapButton(std::string("Canvas/Options/List/") + p.entry + "/Icon");
    RunSeconds(0.5f);
    EXPECT_TRUE(At(std::string("Canvas/Popups/") + p.popup).activeSelf());
    EXPECT_FALSE(At("Canvas/Options").activeSelf()) << "the list stays open behind the panel";
    EXPECT_FALSE(Conductor().isOptionOpen);
    (Conductor().*p.close)();
    RunSeconds(0.5f);
  }
}

// In each offer of the diamond exchange the icons and numbers stand apart: the coin icon never
// touches the number of coins it buys.
TEST_F(MenuSceneTest, TheExchangesIconsAndNumbersKeepAGapBetweenThem) {
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  OpenMenu();
  Conductor().HideLinkAlertPanel();  // whatever the start offered
  RunSeconds(0.5f);
  TapButton("Canvas/Home/Buttons/Shop");
  RunSeconds(0.5f);
  TapButton("Canvas/Shop/ToCoinsShop");
  RunSeconds(0.5f);
  const ScreenView view = ScreenView::Read(Active());
  // From the left, in screen pixels: a picture's rectangle, or a number's drawn text.
  const auto span = [&](const std::string& path) -> std::pair<float, float> {
    GameObject& o = At(path);
    if (o.GetComponent<Label>()) {
      for (const ScreenView::Text& t : view.labels) {
        if (t.path == path) return {t.rect.x, t.rect.x + t.rect.width};
      }
      ADD_FAILURE() << path << " is not drawn";
      return {0, 0};
    }
    const Rect r = o.GetComponent<RectTransform>()->worldRect();
    constexpr float kPixelsPerUnit = 1920.0f / 10;
    return {540 + r.x * kPixelsPerUnit, 540 + (r.x + r.width) * kPixelsPerUnit};
  };
  constexpr const char* kInOrder[] = {"Diamond", "Diamonds", "Arrow", "Coin", "Coins"};
  for (const char* offer : {"Exchange1", "Exchange5", "Exchange20"}) {
    const std::string row = std::string("Canvas/Popups/CoinsShop/Card/") + offer + "/";
    for (size_t i = 0; i + 1 < std::size(kInOrder); ++i) {
      const float gap = span(row + kInOrder[i + 1]).first - span(row + kInOrder[i]).second;
      EXPECT_GE(gap, 12) << offer << ": " << kInOrder[i] << " and " << kInOrder[i + 1] << " touch";
    }
  }
}

}  // namespace
