#include <gtest/gtest.h>

#include "bot/Autoplayer.h"
#include "bot/ScreenView.h"
#include "bot/SumReading.h"
#include "gates/Blocks.h"
#include "gates/Box.h"
#include "gates/EquationBlock.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

TEST(SumReadingTest, ReadsSumsAsTheBannersWriteThem) {
  const struct {
    const char* text;
    std::optional<long> sum;
  } cases[] = {
      {"0+0", 0},
      {"2+3", 5},
      {"7-9", -2},
      {"4x6+5", 29},
      {"2+4x6", 26},
      {"3x4x5", 60},
      {"9x2-20", -2},
      {"10+20-5", 25},
      {"12", 12},
      {"", std::nullopt},
      {"CAT", std::nullopt},
      {"2+", std::nullopt},
      {"+2", std::nullopt},
      {"2++3", std::nullopt},
      {"2 + 3", std::nullopt},
      {"999999999x999999999x999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(SolveSum(c.text), c.sum) << c.text;
}

TEST(SumReadingTest, ReadsBoxNumbersWithTheirSign) {
  EXPECT_EQ(ReadNumber("12"), 12);
  EXPECT_EQ(ReadNumber("-3"), -3);
  EXPECT_EQ(ReadNumber("0"), 0);
  for (const char* text : {"", "-", "+3", "3a", "A", "1-2"})
    EXPECT_EQ(ReadNumber(text), std::nullopt) << text;
}

class AutoplayerTest : public GameTest {
 protected:
  void PlayFrames(Autoplayer& bot, int frames) {
    for (int i = 0; i < frames; ++i) {
      bot.Play(ScreenView::Read(*SceneManager::GetActiveScene()), Screen::width(), Screen::height());
      RunFrames(1);
    }
  }
};

// The bot goes by what the gate shows, so a row whose texts say otherwise than the conductor's
// answer leads it to the box the texts name.
TEST_F(AutoplayerTest, ItFliesUnderTheBoxThatHoldsTheDrawnSum) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  Autoplayer bot;
  PlayFrames(bot, 5);
  ASSERT_NE(ship(), nullptr) << "the bot's first touch places the ship";

  GameObject& row = MakeGate(3);
  RunFrames(1);
  const Blocks& blocks = *row.GetComponent<Blocks>();
  const Manager& m = manager();
  for (int i = 0; i < 3; ++i)
    blocks.blocks[static_cast<size_t>(i)]->label->text = std::to_string(m.rightAnswer + 100 + i);
  const int named = m.indiceOfRightColor == 0 ? 2 : 0;  // anything but the conductor's right box
  for (const auto* root : SceneManager::GetActiveScene()->Roots()) {
    for (EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>())
      banner->text->text = std::to_string(m.rightAnswer + 100) + "+" + std::to_string(named);
  }

  // The row falls into view and on towards the ship; well before it arrives the ship is in place.
  PlayFrames(bot, 150);
  ASSERT_NE(ship(), nullptr);
  ASSERT_GT(row.transform().position().y, ship()->transform().position().y + 1);
  EXPECT_NEAR(ship()->transform().position().x, BoxCentreX(named), 0.05f);
}

// Every grid side at the slowest and the fastest speed, with repeated letters and the longest word
// each side takes: the bot reads the path off the blocks and spells the word without a slip.
TEST_F(AutoplayerTest, ItSpellsTheWordOfEveryGridSideAtEverySpeed) {
  struct Case {
    int n;
    const char* word;
  };
  for (const Case c : {Case{3, "BOOK"}, Case{4, "APPLE"}, Case{5, "LETTER"}, Case{5, "EYE"}}) {
    for (float speed : {2.5f, 7.0f}) {
      for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << c.word << " at " << speed << " seed " << seed);
        Random::InitState(seed);
        OpenGame();
        RunFrames(1);
        Autoplayer bot;
        PlayFrames(bot, 5);
        ASSERT_NE(ship(), nullptr);
        HoldGeneration();
        Scene& scene = *SceneManager::GetActiveScene();
        for (GameObject* row : scene.FindGameObjectsWithTag("blocks")) scene.Destroy(*row);  // and its banner
        Manager& m = manager();
        Manager::speed = speed;
        m.shortletterBlocksNumber = static_cast<int16_t>(c.n);
        m.wordListLength3 = m.wordListLength4 = m.wordListLength5 = m.wordListLength6 = {c.word};
        m.GenerateColor();
        m.GenerateLetterBlock();
        const int solved = m.equationSolved, words = m.totRarePatternSolved;
        // Until the grid has passed the ship.
        PlayFrames(bot, static_cast<int>(60 * 14 / speed));
        EXPECT_EQ(m.equationSolved, solved + 1);
        EXPECT_EQ(m.totRarePatternSolved, words + 1);
        EXPECT_FALSE(m.isLost);
      }
    }
  }
}

TEST_F(AutoplayerTest, ItDeclinesTheSecondChanceAndRetriesOnlyWhenAllowed) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  Autoplayer bot;
  PlayFrames(bot, 5);
  ASSERT_NE(ship(), nullptr);
  bot.SetRetrying(false);
  Manager& m = manager();
  m.Lose(*ship(), ship()->transform().position());
  RunFrames(1);
  ASSERT_TRUE(m.isLost);
  PlayFrames(bot, 90);
  ASSERT_TRUE(m.LosePanel->activeInHierarchy()) << "No thanks was tapped";

  Scene* summary = SceneManager::GetActiveScene();
  PlayFrames(bot, 120);
  EXPECT_EQ(SceneManager::GetActiveScene(), summary) << "no retry while not allowed";
  bot.SetRetrying(true);
  PlayFrames(bot, 120);
  EXPECT_NE(SceneManager::GetActiveScene(), summary) << "RETRY started a new run";
}

}  // namespace
