/*
 * Builds a small colour shop in a scene and checks how choosing, storing, restoring and unlocking
 * a colour work together. A colour travels as a hex code without the leading "#": the code names
 * the button, goes into the preferences under "primCol" or "secCol", and is parsed again to tint
 * the preview. Tests first call Open, then PutSelectedImgToRightPlace to place the marks, then tap
 * buttons at screen positions. Opening the scene a second time over the same preferences plays the
 * part of a restart. The lock tests use the same scene, with one button disabled until its quest
 * key is stored.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "menu/ColorChanger.h"
#include "menu/ColorCheckAvailabilty.h"
#include "menu/menu_canvas.h"
#include "platform/stores/prefs.h"
#include "support/game_fixture.h"

namespace {

// Dereferences the parse result unchecked, so it may be given valid codes only; a word such as
// "Help" has to go through ParseHtmlString itself, as AddColour does.
Color ColorOf(const std::string& code) { return *ColorUtility::ParseHtmlString("#" + code); }

// The shop's two colour panels: a row of colour buttons each, the ship preview's two tinted layers,
// and one locked colour on the primary panel.
class ColoursTest : public EngineTest {
 protected:
  static constexpr float kPrimaryRowY = 300, kSecondaryRowY = -300;
  std::optional<MenuCanvas> canvas;
  ColorChanger* changer = nullptr;
  ColorCheckAvailabilty* lock = nullptr;

  // Can be called repeatedly in a test: each call builds a fresh scene and points changer and lock
  // at the new objects, while the preferences carry over. A pointer taken from the earlier scene
  // must not be used afterwards.
  void Open() {
    OpenScene([this](Scene& s) {
      canvas.emplace(s);
      GameObject& shop = s.CreateObject("Shop", &canvas->root->transform());
      shop.AddComponent<RectTransform>().Stretch();
      changer = &shop.AddComponent<ColorChanger>();
      changer->playerPrimColSprite = s.CreateObject("PrimLayer").AddComponent<SpriteRenderer>();
      changer->playerSecColSprite = s.CreateObject("SecLayer").AddComponent<SpriteRenderer>();
      GameObject& prim = Panel(shop, "Primary");
      GameObject& sec = Panel(shop, "Secondary");
      changer->primColorPanel = prim;
      changer->seconColorPanel = sec;

      GameObject& hidden = AddColour(prim, "FD0D4EFF", 0, kPrimaryRowY, true);
      hidden.SetActive(false);  // an inactive button is passed over
      GameObject& help = AddColour(prim, "Help", 0, kPrimaryRowY, true);
      help.GetComponent<Image>()->color = ColorOf("FD0D4EFF");  // a name that is no code matches nothing
      // Three buttons share column 0. The hidden one and "Help" are created first, so a search
      // that stopped at the first matching name or the first matching image colour would pick one
      // of them instead of this button.
      AddColour(prim, "FD0D4EFF", 0, kPrimaryRowY, true);
      AddColour(prim, "3FA9F5FF", 1, kPrimaryRowY, true);
      GameObject& locked = AddColour(prim, "D45AFFFF", 2, kPrimaryRowY, true);
      AddColour(sec, "ECECECFF", 0, kSecondaryRowY, false);
      AddColour(sec, "FFD23FFF", 1, kSecondaryRowY, false);

      lock = &locked.AddComponent<ColorCheckAvailabilty>();
      lock->uiManScript = *canvas->conductor;
      lock->colorSelectBtnl = *locked.GetComponent<Button>();
      // Starts disabled, so a test that later finds the button enabled knows the lock's own start
      // did it.
      lock->colorSelectBtnl->SetEnabled(false);
      lock->btnColor = *locked.GetComponent<Image>();
      lock->lockBtn = s.CreateObject("Lock", &locked.transform()).AddComponent<Button>();
      lock->link = "https://sumfall.example/community";
    });
    // Tests read what start-up leaves behind, such as primColSaved, so a frame passes before Open
    // returns.
    RunFrames(1);
  }

  static GameObject& Panel(GameObject& shop, const char* name) {
    GameObject& panel = shop.scene().CreateObject(name, &shop.transform());
    panel.AddComponent<RectTransform>().Stretch();
    return panel;
  }

  // Screen position on the 1080 x 1920 canvas, whose centre is (540, 960). Column 1 of the primary
  // row gives (540 - 300 + 150, 960 + 300) = (390, 1260).
  static Vector2 ScreenOfButton(int column, float rowY) { return {540 - 300 + 150.0f * column, 960 + rowY}; }

  GameObject& AddColour(GameObject& panel, const std::string& code, int column, float rowY, bool primary) {
    Scene& s = panel.scene();
    GameObject& button = s.CreateObject(code, &panel.transform());
    // Anchored offsets count from the centre, so the centre is taken off again: (390, 1260)
    // becomes (-150, 300). Sharing ScreenOfButton with Tap keeps taps and buttons in step.
    button.AddComponent<RectTransform>().Anchor({0.5f, 0.5f},
                                                ScreenOfButton(column, rowY) - Vector2{540, 960}, {100, 100});
    if (auto colour = ColorUtility::ParseHtmlString("#" + code))
      button.AddComponent<Image>().color = *colour;
    else
      button.AddComponent<Image>();
    // The handler hands over no button, so the changer has to find out for itself which one was
    // pressed. That is why choices are made with Tap rather than by calling the method directly.
    button.AddComponent<Button>().onClick = [this, primary] {
      primary ? changer->ChangePrimaryColor(true) : changer->ChangeSecondaryColor(true);
    };
    // Must stay the first child, because Marked looks only at child 0. The locked button gets its
    // "Lock" child later, in Open, so the mark keeps its place there too.
    GameObject& mark = s.CreateObject("Mark", &button.transform());
    mark.AddComponent<Image>().SetEnabled(false);
    // The mark lies over the button and would otherwise catch the tap meant for it.
    mark.GetComponent<Image>()->raycastTarget = false;
    return button;
  }

  void Tap(int column, float rowY) {
    Press(ScreenOfButton(column, rowY));
    Release(ScreenOfButton(column, rowY));
    RunFrames(2);
  }

  // The names of the buttons whose mark is on, in hierarchy order.
  static std::vector<std::string> Marked(const GameObject& panel) {
    std::vector<std::string> on;
    // Passing true includes inactive buttons, so a mark wrongly put on the hidden button would
    // show up in the result.
    for (Button* b : panel.GetComponentsInChildren<Button>(true)) {
      const Transform& t = b->transform();
      if (t.childCount() > 0 && t.GetChild(0)->gameObject().name == "Mark" &&
          t.GetChild(0)->gameObject().GetComponent<Image>()->enabled())
        on.push_back(b->gameObject().name);
    }
    return on;
  }
  using Names = std::vector<std::string>;
};

TEST_F(ColoursTest, WithNoStoredColoursTheDefaultButtonsAreMarkedWhenTheShopOpens) {
  Open();
  // The saved colours are there as soon as the scene has started, but marks and tints wait for
  // PutSelectedImgToRightPlace.
  EXPECT_EQ(changer->primColSaved, ColorOf("FD0D4EFF"));
  EXPECT_EQ(changer->secoColSaved, ColorOf("ECECECFF"));
  EXPECT_EQ(Marked(*changer->primColorPanel), Names{}) << "nothing is marked before the shop opens";
  changer->PutSelectedImgToRightPlace();
  EXPECT_EQ(Marked(*changer->primColorPanel), Names{"FD0D4EFF"});
  EXPECT_EQ(Marked(*changer->seconColorPanel), Names{"ECECECFF"});
  EXPECT_TRUE(changer->primSelectedBtn->activeSelf()) << "the active button, not the hidden one before it";
  EXPECT_EQ(changer->playerPrimColSprite->color, ColorOf("FD0D4EFF"));
  EXPECT_EQ(changer->playerSecColSprite->color, ColorOf("ECECECFF"));
}

TEST_F(ColoursTest, StoredColoursAreMarkedAndADamagedOneReadsAsItsDefault) {
  struct Case {
    const char* prim;
    const char* sec;
    Names primMarked, secMarked;
  };
  // The second case holds text that is no code, so both defaults apply. The third swaps valid
  // colours between the panels: they parse, so no default steps in, yet neither panel has a button
  // of that name.
  for (const Case& c : {Case{"3FA9F5FF", "FFD23FFF", {"3FA9F5FF"}, {"FFD23FFF"}},
                        Case{"blue", "", {"FD0D4EFF"}, {"ECECECFF"}}, Case{"FFD23FFF", "3FA9F5FF", {}, {}}}) {
    SCOPED_TRACE(std::string(c.prim) + " / " + c.sec);
    // Starts each case on an empty store, so nothing from the case before it can be read.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetString("primCol", c.prim);
    PlayerPrefs::SetString("secCol", c.sec);
    Open();
    changer->PutSelectedImgToRightPlace();
    EXPECT_EQ(Marked(*changer->primColorPanel), c.primMarked);
    EXPECT_EQ(Marked(*changer->seconColorPanel), c.secMarked);
    if (c.primMarked.empty()) {
      EXPECT_FALSE(changer->primSelectedBtn) << "a colour without a button leaves its panel unmarked";
      // The preview layer stays untinted as well, even though the stored code is a valid colour.
      EXPECT_EQ(changer->playerPrimColSprite->color, Color::White());
    }
  }
}

TEST_F(ColoursTest, ChoosingAColourMovesTheMarkTintsThePreviewAndStoresTheCode) {
  Open();
  changer->PutSelectedImgToRightPlace();
  Tap(1, kPrimaryRowY);
  EXPECT_EQ(Marked(*changer->primColorPanel), Names{"3FA9F5FF"});
  EXPECT_EQ(changer->playerPrimColSprite->color, ColorOf("3FA9F5FF"));
  EXPECT_EQ(PlayerPrefs::GetString("primCol"), "3FA9F5FF");
  EXPECT_EQ(Marked(*changer->seconColorPanel), Names{"ECECECFF"}) << "the other panel keeps its choice";

  Tap(1, kSecondaryRowY);
  EXPECT_EQ(Marked(*changer->seconColorPanel), Names{"FFD23FFF"});
  EXPECT_EQ(changer->playerSecColSprite->color, ColorOf("FFD23FFF"));
  EXPECT_EQ(PlayerPrefs::GetString("secCol"), "FFD23FFF");
  EXPECT_EQ(changer->playerPrimColSprite->color, ColorOf("3FA9F5FF"));

  // A new scene over the same preferences: the marks can only come from the stored codes.
  Open();
  changer->PutSelectedImgToRightPlace();
  EXPECT_EQ(Marked(*changer->primColorPanel), Names{"3FA9F5FF"}) << "the choice is kept";
  EXPECT_EQ(Marked(*changer->seconColorPanel), Names{"FFD23FFF"});
}

TEST_F(ColoursTest, ALockedColourOpensOnlyWhenItsQuestKeyExistsAtStart) {
  Open();
  EXPECT_FALSE(lock->colorSelectBtnl->enabled());
  EXPECT_TRUE(lock->lockBtn->gameObject().activeSelf());
  Tap(2, kPrimaryRowY);
  EXPECT_EQ(Marked(*changer->primColorPanel), Names{}) << "a locked colour cannot be chosen";

  // The key is the locked button's code followed by "Quest". Storing it while the menu runs
  // changes nothing until the next Open.
  PlayerPrefs::SetInt("D45AFFFFQuest", 1);
  RunFrames(2);
  EXPECT_TRUE(lock->lockBtn->gameObject().activeSelf()) << "checked only when the menu starts";

  Open();
  EXPECT_TRUE(lock->colorSelectBtnl->enabled());
  EXPECT_FALSE(lock->lockBtn->gameObject().activeSelf());
}

TEST_F(ColoursTest, TheQuestTextColoursEachDigitAndEndsWithTheUnlockWords) {
  Open();
  const std::string ending = " to <color=#E9C402FF>unlock</color> this <color=#D45AFFFF>color</color>";
  const std::string one = "<color=#D45AFFFF>1</color>", zero = "<color=#D45AFFFF>0</color>";
  struct Case {
    std::string msg, text;
  };
  // Digits are wrapped one by one, so "10" yields two tags rather than one. An empty message
  // leaves just the ending, including its leading space.
  for (const Case& c : {Case{"Die 10 times", "Die " + one + zero + " times" + ending},
                        Case{"Reach level 10", "Reach level " + one + zero + ending},
                        Case{"Rate us", "Rate us" + ending}, Case{"", ending}}) {
    SCOPED_TRACE(c.msg);
    EXPECT_EQ(lock->QuestText(c.msg), c.text);
  }
}

TEST_F(ColoursTest, TheLockExplainsItselfInTheSmallAlertOrTheLinkPanel) {
  Open();
  lock->ShowQuestMsgToUnlockColor("Die 10 times");
  EXPECT_EQ(canvas->alertTitle->text, "Locked!");
  EXPECT_EQ(canvas->alertMsg->text, lock->QuestText("Die 10 times"));
  EXPECT_TRUE(canvas->alertMsg->gameObject().activeSelf());
  EXPECT_FALSE(canvas->levelBlock->activeSelf());

  lock->ShowQuestLinkMsgToUnlockColor("Visit our page");
  EXPECT_EQ(canvas->linkTitle->text, "Locked!");
  EXPECT_EQ(canvas->linkMsg->text, lock->QuestText("Visit our page"));
  EXPECT_EQ(canvas->conductor->link, "https://sumfall.example/community");
  // The code comes from the locked button, so a visit to the link can unlock that very colour.
  EXPECT_EQ(canvas->conductor->linkColorQuestCode, "D45AFFFF");
  EXPECT_TRUE(canvas->linkBtn->activeSelf());
}

}  // namespace
