// A player who always picks the right box, over many seeds: the gates keep their promises all the
// way to the first boss phase, which then holds the generation.
#include <gtest/gtest.h>

#include <set>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "platform/loop.h"
#include "platform/random.h"
#include "platform/scenes.h"
#include "run/Manager.h"
#include "support/game_fixture.h"

namespace {

using LongRunTest = GameTest;

TEST_F(LongRunTest, TheRightBoxEveryTimeLeadsToTheFirstBossPhase) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    OpenGame();
    Manager& m = manager();
    RunFrames(1);
    // The answer rows alone: letter rows and hazards have tests of their own.
    m.purcentageToSpawnLuckyBlock = -1;
    m.spawner.reset();
    Ref<GameObject> lastGate;
    int gates = 0;
    Press(ScreenOf({0, -3.5f}));
    for (int frame = 0; frame < 60 * 120 && m.equationSolved < 10; ++frame) {
      if (m.newBlock && !(m.newBlock == lastGate)) {
        lastGate = m.newBlock;
        ++gates;
        const Blocks& row = *m.newBlock->GetComponent<Blocks>();
        ASSERT_EQ(static_cast<int>(row.blocks.size()), m.blockslength);
        int right = 0;
        for (const auto& box : row.blocks) right += box->myNumber == m.rightAnswer;
        ASSERT_EQ(right, 1) << "one right box a row";
        MoveTo(ScreenOf({BoxCentreX(m.indiceOfRightColor), -3.5f}));
      }
      FrameLoop::RunFrame(kFrame, nullptr);
      ASSERT_FALSE(m.isLost) << "after " << m.equationSolved << " gates";
    }
    EXPECT_EQ(m.equationSolved, 10);
    EXPECT_EQ(gates, 10);
    EXPECT_EQ(m.blockslength, 3);
    EXPECT_EQ(m.level, 1);
    EXPECT_GT(m.score, 0);
    RunSeconds(20);
    EXPECT_EQ(gates, 10) << "no gate during the boss phase";
    EXPECT_TRUE(m.genAllFunctionCalled);
    Release(ScreenOf({0, -3.5f}));
    RunFrames(1);
  }
}

}  // namespace
