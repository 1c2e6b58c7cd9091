// The run line of the bot's sessions: what the balance report reads beyond score and gates.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "bot/RunLog.h"
#include "hazards/Boss1.h"
#include "hazards/BossSpawner.h"
#include "menu/UIManager.h"
#include "platform/core/game_object.h"
#include "platform/core/scenes.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

class RunLogTest : public GameTest {
 protected:
  static constexpr int kWallet = 100;
  static constexpr int kExperience = 1500;  // level 2: 1000 to 2000

  void SetUp() override {
    GameTest::SetUp();
    PlayerPrefs::SetInt(Keys::COINS_AMOUNT, kWallet);
    PlayerPrefs::SetInt(Keys::XP_LEVEL, kExperience);
    UIManager::reachedLevel = 2;  // as the menu finds it from the experience
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    HoldDistanceScore();
    PlaceShip({0, -3});
    log_.NextRunBegins(0);
  }

  // Frames of the run, each reported to the log as the bot's session does.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      RunFrames(1);
      log_.FrameDone(*SceneManager::GetActiveScene(), frame_++);
    }
  }

  // The fields of the only line printed, by name.
  std::map<std::string, std::string> Line() {
    std::ostringstream out;
    log_.Print(out);
    const std::string text = out.str();
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    std::istringstream words(text);
    std::map<std::string, std::string> fields;
    for (std::string name, value; words >> name >> value;) fields[name] = value;
    return fields;
  }

  RunLog log_{5};
  uint64_t frame_ = 0;
};

TEST_F(RunLogTest, ALostRunTellsItsCoinsWalletLevelBossFightAndTheTimesBeforeEachGate) {
  Manager& m = manager();
  Step(40);
  m.IncreaseEqSolvedValue();
  Step(30);
  m.IncreaseEqSolvedValue();
  Step(10);
  m.spawnBoss(0);
  HoldGeneration();
  Step(90);
  ASSERT_TRUE(m.bossSpawner->boss1Script);
  SceneManager::GetActiveScene()->Destroy(m.bossSpawner->boss1Script->gameObject());
  Step(5);
  MakeThing("Coin", ship()->transform().position(), 0.4f);
  Step(2);
  ASSERT_EQ(m.coinsAmount, 1);
  m.IncrementScoreForDistanc(57);
  ASSERT_FALSE(m.isLost) << m.lossCause;
  m.hasSecondChance = false;
  m.Lose(*ship(), ship()->transform().position());
  ASSERT_TRUE(m.isRunOver);
  // The line is made once the summary shows, as the panels come in.
  for (int i = 0; i < 120 && log_.ended() == 0; ++i) Step(1);
  ASSERT_EQ(log_.ended(), 1);

  const auto line = Line();
  // The fields that were there before keep their place at the head of the line.
  std::ostringstream out;
  log_.Print(out);
  EXPECT_EQ(out.str().rfind("run 1 seed 5 frames " + std::to_string(frame_) + " score " +
                                std::to_string(m.scoreToShow) + " gates 2 cause ",
                            0),
            0u)
      << out.str();
  EXPECT_EQ(line.at("coins"), "1");
  const int wallet = kWallet + m.scoreToShow / 10 + 1;
  EXPECT_EQ(line.at("wallet"), std::to_string(wallet)) << "the wallet as saved at the end";
  EXPECT_EQ(PlayerPrefs::GetInt(Keys::COINS_AMOUNT), wallet);
  EXPECT_EQ(line.at("xp"), std::to_string(kExperience + m.scoreToShow));
  EXPECT_EQ(line.at("level"), "2");
  EXPECT_EQ(line.at("bosses"), "90");
  EXPECT_EQ(line.at("gaps"), "41,30") << "solved in the 41st and the 71st frames";
}

TEST_F(RunLogTest, ARunThatTimeEndsListsNoUnfinishedFightAndNoGates) {
  Manager& m = manager();
  Step(20);
  m.spawnBoss(1);
  HoldGeneration();
  Step(60);
  log_.Finish(SceneManager::GetActiveScene(), frame_);

  const auto line = Line();
  EXPECT_EQ(line.at("cause"), "frames");
  EXPECT_EQ(line.at("coins"), "0");
  EXPECT_EQ(line.at("wallet"), std::to_string(kWallet)) << "nothing saved yet";
  EXPECT_EQ(line.at("xp"), std::to_string(kExperience));
  EXPECT_EQ(line.at("bosses"), "-") << "the fight still going is not a length";
  EXPECT_EQ(line.at("gaps"), "-");
}

}  // namespace
