/*
 * Checks the conductor's coin and diamond balances through credits and exchanges, comparing the
 * labels, the fields and the preference store. A credit is saved at once, diamonds show at once,
 * and the coin label counts up to the new balance over about a second. The tests therefore read
 * the store straight after a call but let time pass before they expect the final coin text.
 * Balances have to be stored before Open, which builds the menu and hands its labels to the
 * conductor.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "menu/UIManager.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "support/menu_fixture.h"

namespace {

constexpr int kMax = std::numeric_limits<int32_t>::max();

class WalletTest : public ConductorTest {
 protected:
  Label* coins = nullptr;
  Label* diamonds = nullptr;
  Label* alertTitle = nullptr;
  Label* alertMsg = nullptr;

  void Open() {
    PlayerPrefs::SetInt(Keys::FIRST_TIME_GAME_OPEN, 1);
    PlayerPrefs::SetInt("FFFFFFFFQuest", 1);
    // Each Open makes new labels, so the pointers always belong to the menu opened last.
    OpenMenu([this](Scene&, UIManager& c) {
      coins = &AddLabel("Coins");
      diamonds = &AddLabel("Diamonds");
      alertTitle = &AddLabel("AlertTitle");
      alertMsg = &AddLabel("AlertMsg");
      c.coinsAmountTxt = *coins;
      c.diamondAmountTxt = *diamonds;
      c.alertTitle = *alertTitle;
      c.alertMsg = *alertMsg;
    });
  }

  int ShownCoins() const { return std::stoi(coins->text); }
};

TEST_F(WalletTest, ANewPlayerHasNoCoinsAndTenDiamonds) {
  Open();
  EXPECT_EQ(coins->text, "0");
  EXPECT_EQ(diamonds->text, "10");
  EXPECT_EQ(conductor->diamondAmount, 10);
}

TEST_F(WalletTest, AnExchangeBeyondTheDiamondsHeldIsRefusedButTheWholeBalanceMayGo) {
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, 2);
  Open();
  conductor->ExchangeCoins(3);
  EXPECT_EQ(alertTitle->text, "Insufficent diamonds");
  EXPECT_EQ(alertMsg->text, "You don't have enough diamonds");
  EXPECT_TRUE(alertMsg->gameObject().activeSelf());
  EXPECT_EQ(menu->currentState(), "ShowAlertMsg");
  // Longer than a count-up takes, so coins credited by mistake would have reached the label by
  // now.
  RunSeconds(1.5f);
  EXPECT_EQ(diamonds->text, "2");
  EXPECT_EQ(coins->text, "0");
  // The second argument is what a missing key reads as. A balance that was never stored would give
  // 10, not 2.
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 10), 2);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 0);

  // Exactly the diamonds held: 2 go to 0 and bring 2 x 1000 coins.
  conductor->ExchangeCoins(2);
  RunSeconds(1.5f);
  EXPECT_EQ(diamonds->text, "0");
  EXPECT_EQ(coins->text, "2000");
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 10), 0);
}

TEST_F(WalletTest, OneDiamondShowsAtOnceWhileItsThousandCoinsCountUpOverASecondAlreadySaved) {
  Open();
  conductor->ExchangeCoins(1);
  EXPECT_EQ(diamonds->text, "9");
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 10), 9);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 1000);
  // At a thousand coins a second one frame adds a small step, so the label has left 0 but is still
  // under 100. Half a second later it stands near 500.
  RunFrames(1);
  EXPECT_GT(ShownCoins(), 0);
  EXPECT_LT(ShownCoins(), 100);
  RunSeconds(0.5f);
  EXPECT_GT(ShownCoins(), 400);
  EXPECT_LT(ShownCoins(), 600);
  RunSeconds(0.6f);
  EXPECT_EQ(coins->text, "1000");
}

TEST_F(WalletTest, ASecondCreditDuringACountUpEndsOnTheSum) {
  Open();
  conductor->AddCoins(100);
  RunFrames(10);
  // This arrives while the label is still below 100. The sum is taken from the saved balance, 100
  // + 300, and not from the number on show.
  conductor->AddCoins(300);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), 400);
  RunSeconds(2);
  EXPECT_EQ(coins->text, "400");
}

TEST_F(WalletTest, DiamondsAreCreditedOnTheLabelInTheSameFrame) {
  Open();
  conductor->AddDiamonds(2);
  EXPECT_EQ(diamonds->text, "12");
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::DIAMONDS_AMOUNT, 10), 12);
}

TEST_F(WalletTest, LeavingTheMenuDuringACountUpLosesNothing) {
  Open();
  conductor->AddCoins(500);
  RunFrames(5);
  // Opened again after five frames, long before the count-up is over: the new menu starts from the
  // saved 500.
  Open();
  EXPECT_EQ(coins->text, "500");
}

TEST_F(WalletTest, ACreditPastTheLargestBalanceStopsThere) {
  // Ten below the largest int, so adding 100 would overflow; the balance has to stop at kMax. The
  // diamonds, one below it, do the same with 5.
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, kMax - 10);
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, kMax - 1);
  Open();
  conductor->AddCoins(100);
  conductor->AddDiamonds(5);
  EXPECT_EQ(conductor->coinsAmount, kMax);
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), kMax);
  EXPECT_EQ(conductor->diamondAmount, kMax);
  RunSeconds(2);
  EXPECT_EQ(coins->text, std::to_string(kMax));
}

// Near two billion a single-precision real moves in steps of 128: a frame's step of 100 coins a
// second rounds to nothing.
TEST_F(WalletTest, ACountUpOnAHugeBalanceStillEndsWithinAboutItsSecond) {
  // The sum, 2000000100, stays below kMax, so the upper limit plays no part here.
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, 2'000'000'000);
  Open();
  conductor->AddCoins(100);
  RunSeconds(1.2f);
  EXPECT_EQ(coins->text, "2000000100");
}

}  // namespace
