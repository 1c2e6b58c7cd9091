/*
 * Drives the menu's conductor through its public operations and reads the outcome from animator
 * states, labels, preferences and the log. Three fixtures split the work: panels, alerts and
 * start-up; changes between two registered scenes; and the detail boxes of upgrade panels.
 * Start-up depends on stored keys and on a random draw, so the setups store the first-open and
 * "FFFFFFFFQuest" keys to keep the link panel from opening on its own. Where a scene is replaced,
 * the fixture's pointers move to the new one, and tests hold a Ref to whatever they still need
 * from the old.
 */
#include <gtest/gtest.h>
#include <functional>

#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/scenes.h"
#include "platform/os/url.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "support/menu_fixture.h"

namespace {

// The widget pointers are filled in by the function Alerts returns, while a scene is being built,
// and are null before that. Opening another scene through it overwrites them.
class MenuConductorTest : public ConductorTest {
 protected:
  Animator* preview = nullptr;
  Label* alertTitle = nullptr;
  Label* alertMsg = nullptr;
  GameObject* levelBlock = nullptr;
  Label* linkTitle = nullptr;
  Label* linkMsg = nullptr;
  GameObject* linkBtn = nullptr;
  Label* score = nullptr;
  std::vector<std::string> opened;  // what the system was asked to open

  void SetUp() override {
    ConductorTest::SetUp();
    // Records addresses instead of starting a browser, and returns true to report success. The
    // lambda captures this fixture, so it has to be removed before the fixture goes away.
    Application::SetUrlOpener([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
  }

  void TearDown() override {
    // Drops the opener before the base teardown, so no callback is left pointing at a finished
    // test.
    Application::SetUrlOpener({});
    ConductorTest::TearDown();
  }

  // The alerts, the link panel and the ship preview, with the link panel's texts of the scene setup.
  Extra Alerts() {
    return [this](Scene& s, UIManager& c) {
      preview = &AddStates(s.CreateObject("Preview", canvas), kPreviewStates);
      c.playerAnimatior = *preview;
      alertTitle = &AddLabel("AlertTitle");
      alertMsg = &AddLabel("AlertMsg");
      levelBlock = &s.CreateObject("LevelStuff", canvas);
      linkTitle = &AddLabel("LinkTitle", "Welcome aboard");
      linkMsg = &AddLabel("LinkMsg", "Follow us");
      linkBtn = &s.CreateObject("Visit", canvas);
      // Starts hidden, so finding it active later shows that ShowLinkAlertPanel turned it on.
      linkBtn->SetActive(false);
      score = &AddLabel("Best");
      c.alertTitle = *alertTitle;
      c.alertMsg = *alertMsg;
      c.LevelStuffPanel = *levelBlock;
      c.linkPanelTitleTxt = *linkTitle;
      c.linkMsgPanelTxt = *linkMsg;
      c.linkBtn = *linkBtn;
      c.scoreText = *score;
    };
  }

  // A menu after its first start, so that the first-open panel is out of the way.
  void OpenLaterMenu() {
    // Without the first key the start would open the welcome panel; without the second it could
    // open the rate-us offer, depending on the draw. With both stored the menu animator starts
    // with no state played.
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    PlayerPrefs::SetInt("FFFFFFFFQuest", 1);
    OpenMenu(Alerts());
  }
};

struct PanelCase {
  void (UIManager::*operation)();
  const char* state;
  const char* previewState;  // "Idle": the preview is left alone
};

TEST_F(MenuConductorTest, EveryPanelOperationPlaysItsStateAndTheShipPreviewFollowsTheShop) {
  OpenLaterMenu();
  const PanelCase cases[] = {
      {&UIManager::ShopBtn, "ShopShow", "PlayerAnimationr"},
      {&UIManager::ReturnButtonFromShopToMenu, "ReturnShopToMenu", "PlayerLeaveShopToMenuReturn"},
      {&UIManager::ShopToUpgradeMenuButton, "ShopToUpgradesMenu", "PlayerLeaveShopToMenuReturn"},
      {&UIManager::UpgradeToShop, "UpgradeToShop", "PlayerAnimationr"},
      {&UIManager::ReturnUpgradeToMenu, "ReturnUpgradeToMenu", "PlayerLeaveShopToMenuReturn"},
      {&UIManager::ShopToCoinsShopPanl, "ShopToCoinsShop", "Idle"},
      {&UIManager::UpgradeToCoinsShop, "UpgradeToCoinsShop", "Idle"},
      {&UIManager::OptiontBtn, "OptionsMenu", "Idle"},
      {&UIManager::HideOptionPanel, "HideOptionsMenu", "Idle"},
      {&UIManager::GiftBtn, "ShowDailyReward", "Idle"},
      {&UIManager::ReturnGiftBtn, "HideDailyReward", "Idle"},
      {&UIManager::ShowCreditPanel, "ShowCreditPanel", "Idle"},
      {&UIManager::HideCreditPanel, "HideCreditPanel", "Idle"},
      {&UIManager::HowToPlayBtn, "ShowAlertMsg", "Idle"},
      {&UIManager::HideAlerMsg, "HideAlertMsg", "Idle"},
      {&UIManager::HideBigAlerMsg, "HideBigAlertMsg", "Idle"},
      {&UIManager::HideLinkAlertPanel, "HideLinksPanel", "Idle"},
  };
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.state);
    // Puts both animators in a known state before each operation, so a state left from the
    // previous case cannot pass for this one's result, and "Idle" afterwards means that the
    // preview was not touched.
    menu->Play("ShowLinksPanel");
    preview->Play("Idle");
    std::invoke(c.operation, *conductor);
    EXPECT_EQ(menu->currentState(), c.state);
    EXPECT_EQ(preview->currentState(), c.previewState);
    RunFrames(1);
  }
  EXPECT_FALSE(WasLogged("Animator on Panels has no state ShopShow"));
  // These texts were set by HowToPlayBtn in the middle of the table; the hide operations after it
  // change the panel's state but leave the words.
  EXPECT_EQ(alertTitle->text, "How to play");
  EXPECT_EQ(alertMsg->text,
            "The game is pretty <color=#8EE773>simple</color> and doesn't require a tutorial to get it");
  EXPECT_TRUE(alertMsg->gameObject().activeSelf());
}

TEST_F(MenuConductorTest, TheOptionsButtonTogglesAndTheShopClosesTheOptions) {
  OpenLaterMenu();
  conductor->OptiontBtn();
  EXPECT_EQ(menu->currentState(), "OptionsMenu");
  EXPECT_TRUE(conductor->isOptionOpen);
  conductor->OptiontBtn();
  EXPECT_EQ(menu->currentState(), "HideOptionsMenu");
  EXPECT_FALSE(conductor->isOptionOpen);

  // Leaves the options open when the shop is entered. If ShopBtn did not reset isOptionOpen, the
  // next press would count as the closing one and play "HideOptionsMenu".
  conductor->OptiontBtn();
  conductor->ShopBtn();
  EXPECT_FALSE(conductor->isOptionOpen);
  conductor->OptiontBtn();
  EXPECT_EQ(menu->currentState(), "OptionsMenu") << "the shop closed the options";

  // The hide operation has to reset the flag too, or the press that follows would close instead of
  // open.
  conductor->HideOptionPanel();
  conductor->OptiontBtn();
  EXPECT_EQ(menu->currentState(), "OptionsMenu");
}

TEST_F(MenuConductorTest, TheSmallAlertShowsEitherItsMessageOrTheLevelBlock) {
  OpenLaterMenu();
  // The last argument picks the block: true shows the level block and hides the message, false
  // does the reverse. Both directions are tried because each call must undo what the other left.
  conductor->ShowAlertMsg("My Level", "", true);
  EXPECT_FALSE(alertMsg->gameObject().activeSelf());
  EXPECT_TRUE(levelBlock->activeSelf());
  EXPECT_EQ(alertTitle->text, "My Level");
  EXPECT_EQ(menu->currentState(), "ShowAlertMsg");

  conductor->ShowAlertMsg("Locked!", "Score 10", false);
  EXPECT_TRUE(alertMsg->gameObject().activeSelf());
  EXPECT_FALSE(levelBlock->activeSelf());
  EXPECT_EQ(alertTitle->text, "Locked!");
  EXPECT_EQ(alertMsg->text, "Score 10");
}

TEST_F(MenuConductorTest, TheLinkPanelKeepsWhatAnEmptyArgumentLeavesOut) {
  OpenLaterMenu();
  conductor->ShowLinkAlertPanel("Locked!", "Follow us to unlock", "https://example.org/a", "C0FFEEFF");
  EXPECT_TRUE(linkBtn->activeSelf());
  // Moves the animator off "ShowLinksPanel", so the check at the end proves that the second call
  // showed the panel again.
  menu->Play("HideLinksPanel");
  // Only the message is given. Title, link and quest code are empty, so each keeps its value from
  // the first call.
  conductor->ShowLinkAlertPanel("", "Another quest", "", "");
  EXPECT_EQ(linkTitle->text, "Locked!");
  EXPECT_EQ(linkMsg->text, "Another quest");
  EXPECT_EQ(conductor->link, "https://example.org/a");
  EXPECT_EQ(conductor->linkColorQuestCode, "C0FFEEFF");
  EXPECT_EQ(menu->currentState(), "ShowLinksPanel");
}

TEST_F(MenuConductorTest, TheMenuStartLoadsTheSavedStateAndSetsTheSpeedForTheStarfield) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 120);
  PlayerPrefs::SetInt(Keys::BEST_SCORE, 250);
  PlayerPrefs::SetInt(Keys::XP_LEVEL, 1500);
  // Differs from the 2.5 the menu sets, so the check below can tell a fresh value from an
  // untouched one.
  Manager::speed = 7;
  OpenLaterMenu();
  EXPECT_EQ(conductor->coinsAmount, 120);
  // No diamonds were stored, so this is the starting amount of a new player, unlike the coins,
  // which come from the store.
  EXPECT_EQ(conductor->diamondAmount, 10);
  EXPECT_EQ(conductor->bestScore, 250);
  // The stored 1500 experience points make level 2; the game scene's test stores the same amount
  // and stays at 1.
  EXPECT_EQ(UIManager::reachedLevel, 2);
  EXPECT_FLOAT_EQ(Manager::speed, 2.5f);
  EXPECT_EQ(score->text, "Best : 250");
  EXPECT_TRUE(UIManager::isMusicOn) << "the settings of both scenes come first";
}

TEST_F(MenuConductorTest, TheGameScenesConductorLoadsNothingAndLeavesTheSpeedAlone) {
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 120);
  PlayerPrefs::SetInt(Keys::BEST_SCORE, 250);
  PlayerPrefs::SetInt(Keys::XP_LEVEL, 1500);
  Manager::speed = 7;
  // The same stored values and speed as in the menu test, but in the game scene, so the differing
  // results come down to the scene alone.
  RegisterConductorScene("MainGame", 1, Alerts());
  SceneManager::Open("MainGame");
  RunFrames(2);
  EXPECT_EQ(conductor->coinsAmount, 0);
  EXPECT_EQ(conductor->bestScore, 0);
  EXPECT_EQ(UIManager::reachedLevel, 1);
  EXPECT_FLOAT_EQ(Manager::speed, 7);
  EXPECT_EQ(score->text, "");
  EXPECT_FALSE(PlayerPrefs::HasKey(Keys::FIRST_TIME_GAME_OPEN)) << "no first-open check";
  EXPECT_EQ(menu->currentState(), "");
  // The music setting and the reference screen size belong to the start-up both scenes share, so
  // they are set here even though the saved amounts are not loaded.
  EXPECT_TRUE(UIManager::isMusicOn);
  EXPECT_EQ(UIManager::refScreenSize, (Vector2{1080, 1920}));
}

TEST_F(MenuConductorTest, TheFirstStartShowsTheLinkPanelOfTheSceneSetupOnce) {
  OpenMenu(Alerts());
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::FIRST_TIME_GAME_OPEN), 1);
  EXPECT_EQ(menu->currentState(), "ShowLinksPanel");
  EXPECT_EQ(linkTitle->text, "Welcome aboard");
  EXPECT_EQ(linkMsg->text, "Follow us");
  EXPECT_FALSE(linkBtn->activeSelf()) << "the visit button stays as the scene setup left it";
}

// Later starts offer the rate-us colour when the start's draw from 0 to 4 is 0, until it is unlocked.
TEST_F(MenuConductorTest, LaterStartsOfferTheRateUsColourOneTimeInFiveUntilItIsUnlocked) {
  PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
  int offers = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    // The first seeding foretells the draw and the second rewinds the generator, so the menu's
    // start gets the same number. This holds only while that draw is the first random number used
    // after OpenMenu begins; an earlier one would shift the sequence.
    Random::InitState(seed);
    const bool drawn = Random::Range(0, 5) == 0;
    Random::InitState(seed);
    OpenMenu(Alerts());
    EXPECT_EQ(menu->currentState(), drawn ? "ShowLinksPanel" : "");
    if (!drawn) continue;
    ++offers;
    EXPECT_EQ(linkTitle->text, "Enjoying the game?");
    EXPECT_EQ(linkMsg->text, "Rate us and unlock an exclusive <color=#FFFFFFFF>color</color>");
    EXPECT_EQ(conductor->link, UIManager::StorePageAddress());
    EXPECT_EQ(conductor->linkColorQuestCode, "FFFFFFFF");
    EXPECT_TRUE(linkBtn->activeSelf());
  }
  // Makes sure that the thirty seeds covered both outcomes; otherwise one branch of the loop would
  // go unchecked.
  EXPECT_GT(offers, 0);
  EXPECT_LT(offers, 30);

  // Repeats the same seeds, including those that drew an offer above, so the stored key is the
  // only thing that can silence it.
  PlayerPrefs::SetInt("FFFFFFFFQuest", 1);
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    Random::InitState(seed);
    OpenMenu(Alerts());
    EXPECT_EQ(menu->currentState(), "") << "seed " << seed;
  }
}

TEST_F(MenuConductorTest, RateUsOffersTheStorePageAndVisitingUnlocksTheColourThenThanksHalfASecondLater) {
  OpenLaterMenu();
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 0);
  conductor->RateUsBtn();
  EXPECT_EQ(linkTitle->text, "Enjoying the game?");
  // Unlike the text offered at start-up, this one has a space before the closing tag, so the two
  // are compared separately.
  EXPECT_EQ(linkMsg->text, "Rate us and unlock an exclusive <color=#FFFFFFFF>color </color>");
  EXPECT_EQ(conductor->link, UIManager::StorePageAddress()) << "the build's store page";
  EXPECT_EQ(conductor->linkColorQuestCode, "FFFFFFFF");
  EXPECT_EQ(menu->currentState(), "ShowLinksPanel");

  // Replaces the store page with a test address and code, which shows that VisitLink uses whatever
  // the panel was last given.
  conductor->ShowLinkAlertPanel("Locked!", "Visit us", "https://example.org/quest", "C0FFEEFF");
  conductor->VisitLink();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/quest"}));
  EXPECT_TRUE(WasLogged("Opened https://example.org/quest"));
  EXPECT_EQ(PlayerPrefs::GetInt("C0FFEEFFQuest"), 1) << "unlocked at once";
  EXPECT_EQ(menu->currentState(), "HideLinksPanel");
  // The two waits straddle the half second: at 0.4 s the link panel is still closing, at 0.6 s the
  // thanks are up.
  RunSeconds(0.4f);
  EXPECT_EQ(menu->currentState(), "HideLinksPanel");
  RunSeconds(0.2f);
  EXPECT_EQ(menu->currentState(), "ShowAlertMsg");
  EXPECT_EQ(alertTitle->text, "Thank You");
  EXPECT_EQ(alertMsg->text, "Your color will be unlocked after verification");
}

TEST_F(MenuConductorTest, ALinkThatIsNotAWebAddressIsNotOpened) {
  OpenLaterMenu();
  conductor->ShowLinkAlertPanel("Locked!", "Visit us", "file:///etc/passwd", "C0FFEEFF");
  conductor->VisitLink();
  // The opener was not called at all: the address is turned down before it reaches the system.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(WasLogged("Not opened, not a web address: file:///etc/passwd"));
}

// Two registered scenes, each with its conductor and a marker to tell a fresh scene from the old one.
class SceneChangeTest : public ConductorTest {
 protected:
  // Counts how often the game scene was built, which tells a reload from a scene that merely
  // stayed active, as both carry the same name.
  int gameBuilds = 0;
  GameObject* loadingLabel = nullptr;

  void SetUp() override {
    ConductorTest::SetUp();
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    PlayerPrefs::SetInt("FFFFFFFFQuest", 1);
    // Runs for both scenes and overwrites loadingLabel each time, so the pointer belongs to the
    // scene built last. It is captured by value in the game's setup because this local ends with
    // SetUp.
    const Extra withLabel = [this](Scene& s, UIManager& c) {
      loadingLabel = &s.CreateObject("Loading", canvas);
      loadingLabel->SetActive(false);
      c.loadingTxt = *loadingLabel;
    };
    RegisterConductorScene("MainMenu", 0, withLabel);
    RegisterConductorScene("MainGame", 1, [this, withLabel](Scene& s, UIManager& c) {
      ++gameBuilds;
      withLabel(s, c);
    });
  }

  static std::string Active() { return SceneManager::GetActiveScene()->name(); }
};

TEST_F(SceneChangeTest, PlayShowsTheLoadingLabelAndOpensTheGameOnceTheLoadIsReady) {
  SceneManager::Open("MainMenu");
  // Holds on to the menu's own label, since loadingLabel moves to the game's label once that scene
  // is built.
  Ref<GameObject> label(loadingLabel);
  Manager::speed = 6;
  conductor->StartBtn();
  EXPECT_TRUE(label->activeSelf());
  RunFrames(1);
  EXPECT_TRUE(WasLogged("Pro :0"));
  // The load takes several frames, so the scene is checked only after five in all, the first of
  // which logged the progress.
  RunFrames(4);
  EXPECT_EQ(Active(), "MainGame");
  EXPECT_EQ(gameBuilds, 1);
  EXPECT_FLOAT_EQ(Manager::speed, 6) << "the game's conductor runs only the start-up of both scenes";
}

TEST_F(SceneChangeTest, ASecondTapOnPlayWhileTheGameLoadsDoesNothing) {
  SceneManager::Open("MainMenu");
  Ref<UIManager> menuConductor(conductor);  // `conductor` turns to the game's once it is built
  menuConductor->StartBtn();
  RunFrames(1);
  // The menu has to be still alive after one frame, or the calls below would go through an empty
  // Ref and not test a load in progress.
  ASSERT_TRUE(menuConductor);
  // Tries every route to a scene change used here. If one got through, the game would be built
  // twice or the menu would end up active.
  menuConductor->StartBtn();
  menuConductor->LoadScene("MainGame");
  menuConductor->RetryBtn();
  menuConductor->Home();
  RunFrames(6);
  EXPECT_EQ(Active(), "MainGame");
  EXPECT_EQ(gameBuilds, 1);
  int progressLines = 0;
  // Each comparison adds 1 or 0, so the sum is the number of progress lines; a second load would
  // add its own.
  for (const std::string& line : Logged()) progressLines += line.starts_with("Pro :");
  EXPECT_EQ(progressLines, 1);
}

TEST_F(SceneChangeTest, RetryStartsTheGameAfreshAtFullSpeedWithoutTheLoadingLabel) {
  SceneManager::Open("MainGame");
  Ref<GameObject> label(loadingLabel);
  Ref<UIManager> old(conductor);
  // Stands for a paused game. RetryBtn must restore the scale at once, or the new scene would
  // start frozen.
  Time::SetTimeScale(0);
  conductor->RetryBtn();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  RunFrames(1);
  EXPECT_FALSE(label->activeSelf());
  RunFrames(4);
  EXPECT_FALSE(old) << "the old game scene has ended";
  EXPECT_EQ(Active(), "MainGame");
  // One build from Open and one from the retry; the scene name alone would look the same without a
  // reload.
  EXPECT_EQ(gameBuilds, 2);
}

TEST_F(SceneChangeTest, HomeGoesFromTheGameToTheMenu) {
  SceneManager::Open("MainGame");
  Manager::speed = 6;
  conductor->Home();
  // A single frame is enough here, whereas the way into the game needs several.
  RunFrames(1);
  EXPECT_EQ(Active(), "MainMenu");
  EXPECT_FLOAT_EQ(Manager::speed, 2.5f) << "the menu's start-up ran in the scene just loaded";
}

// Each upgrade panel has a detail box of its own, opened by a button inside the panel and closed by
// one inside the box.
class DetailBoxTest : public ConductorTest {
 protected:
  // The open and close points serve both to place the buttons and to tap them, so the two cannot
  // drift apart.
  struct Panel {
    Animator* anim = nullptr;
    Vector2 open, close;
  };
  Panel boost, magnet;

  // Neither handler says which panel it belongs to, so the conductor has to find the animator from
  // the button that was pressed. The two panels fill the same area, and their different y values
  // keep the buttons from covering each other.
  Panel MakePanel(Scene& s, UIManager& c, const char* name, float y, const char* tag) {
    GameObject& panel = s.CreateObject(name, canvas);
    panel.tag = tag;
    panel.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, 0}, {1080, 1920});
    Panel p{&AddStates(panel, {"ShowDetailsPowUp", "HideDetailsPowUp"}), {-300, y}, {300, y}};
    AddButton("Info", &panel.transform(), p.open, [&c] { c.ShowPowUpDetails(); });
    // The close button sits inside this box, one level deeper than the info button, so the panel's
    // animator must be found from both depths.
    GameObject& box = s.CreateObject("Details", &panel.transform());
    box.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, 0}, {1080, 1920});
    AddButton("Close", &box.transform(), p.close, [&c] { c.HidePowUpDetails(); });
    return p;
  }

  // Sets the tag of the boost panel only; the magnet panel keeps "PowUpPanel", so a test can vary
  // what the first box opened belongs to.
  void Open(const char* firstTag) {
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    PlayerPrefs::SetInt("FFFFFFFFQuest", 1);
    OpenMenu([this, firstTag](Scene& s, UIManager& c) {
      boost = MakePanel(s, c, "BoostPanel", 400, firstTag);
      magnet = MakePanel(s, c, "MagnetPanel", -400, "PowUpPanel");
    });
  }
};

TEST_F(DetailBoxTest, OpeningASecondDetailBoxClosesTheFirstAndTheCloseButtonClosesItsOwn) {
  Open("PowUpPanel");
  Tap(boost.open);
  EXPECT_EQ(boost.anim->currentState(), "ShowDetailsPowUp");
  Tap(magnet.open);
  EXPECT_EQ(boost.anim->currentState(), "HideDetailsPowUp");
  EXPECT_EQ(magnet.anim->currentState(), "ShowDetailsPowUp");
  // The conductor remembers the box opened last, which is how the next opening knows what to
  // close.
  EXPECT_EQ(conductor->lastAnimatorPowUpDetail.get(), magnet.anim);
  Tap(magnet.close);
  EXPECT_EQ(magnet.anim->currentState(), "HideDetailsPowUp");
}

TEST_F(DetailBoxTest, OnlyABoxOnAnUpgradePanelIsClosedByTheNextOne) {
  // Without the upgrade tag the first box is left alone, so both stay open.
  Open("Untagged");
  Tap(boost.open);
  Tap(magnet.open);
  EXPECT_EQ(boost.anim->currentState(), "ShowDetailsPowUp");
  EXPECT_EQ(magnet.anim->currentState(), "ShowDetailsPowUp");
}

}  // namespace
