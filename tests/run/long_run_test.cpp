// A player who always picks the right box and shoots at the bosses, over several seeds: the gates
// keep their promises, both bosses come and go, and the run flies on past them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bot/Autoplayer.h"
#include "bot/ScreenView.h"
#include "gates/Blocks.h"
#include "gates/Box.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

// One seed a test, so that each stays well within a test's time under the sanitizers.
class LongRunTest : public GameTest, public ::testing::WithParamInterface<uint32_t> {};

constexpr int kGates = 25;
constexpr int kLongestWithoutAGate = 12 * 60;  // two cycles, and a Boost that holds the rows
// The second fight's stones keep the ship dodging: over 200 balance runs it lasted 75 s at the
// median and up to 171 s. A fight that never ends is what this guards against.
constexpr int kLongestBossFight = 180 * 60;

TEST_P(LongRunTest, TheRightBoxEveryTimeAndBulletsAtTheBossesLeadPastBothBosses) {
  Random::InitState(GetParam());
  OpenGame();
  Manager& m = manager();
  RunFrames(1);
  // The answer rows, the pickups and the bosses: letter rows and hazards have tests of their own.
  m.purcentageToSpawnLuckyBlock = -1;
  m.spawner.reset();
  Autoplayer bot;
  bot.SetReaction(0);  // a player who never hesitates: any loss is the gates' or the bosses' fault
  bot.SetRetrying(false);
  Ref<GameObject> lastGate;
  std::set<std::string> bossesMet;
  int gates = 0, withoutAGate = 0, longestWithoutAGate = 0, bossFrames = 0, longestBossFight = 0;
  for (int frame = 0; frame < 60 * 600 && m.equationSolved < kGates; ++frame) {
    bot.Play(ScreenView::Read(*SceneManager::GetActiveScene()), Screen::width(), Screen::height());
    RunFrames(1);
    ASSERT_FALSE(m.isLost) << "after " << m.equationSolved << " gates, " << m.lossCause;
    bool boss = false;
    for (const char* name : {"Boss1", "Boss2"}) {
      if (SceneManager::GetActiveScene()->FindWithTag(name)) {
        bossesMet.insert(name);
        boss = true;
      }
    }
    bossFrames = boss ? bossFrames + 1 : 0;
    longestBossFight = std::max(longestBossFight, bossFrames);
    if (m.newBlock && !(m.newBlock == lastGate)) {
      lastGate = m.newBlock;
      ++gates;
      const Blocks& row = *m.newBlock->GetComponent<Blocks>();
      ASSERT_EQ(static_cast<int>(row.blocks.size()), m.blockslength);
      int right = 0;
      for (const auto& box : row.blocks) right += box->myNumber == m.rightAnswer;
      ASSERT_EQ(right, 1) << "one right box a row";
      withoutAGate = 0;
    } else if (boss) {
      withoutAGate = 0;  // a boss holds the generation for as long as it lives; nothing else may
    } else {
      longestWithoutAGate = std::max(longestWithoutAGate, ++withoutAGate);
    }
  }
  EXPECT_GE(m.equationSolved, kGates);
  EXPECT_EQ(bossesMet, (std::set<std::string>{"Boss1", "Boss2"}));
  EXPECT_LE(longestWithoutAGate, kLongestWithoutAGate);
  EXPECT_LE(longestBossFight, kLongestBossFight);
  EXPECT_GE(m.level, 3);
  EXPECT_GT(gates, kGates - 3) << "rows a Boost swept away are the only ones not passed";
}

INSTANTIATE_TEST_SUITE_P(Seeds, LongRunTest, ::testing::Values(1u, 2u, 3u));

}  // namespace
