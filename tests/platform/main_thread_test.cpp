#include "platform/core/main_thread.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/game_fixture.h"

using MainThreadTest = EngineTest;

// Work from another thread runs inside the next frame, in the order it was posted; work posted by
// that work waits one more frame.
TEST_F(MainThreadTest, PostedWorkRunsInTheNextFrameInOrder) {
  OpenScene();
  std::vector<int> ran;
  std::thread worker([&] {
    MainThread::Post([&] { ran.push_back(1); });
    MainThread::Post([&] {
      ran.push_back(2);
      MainThread::Post([&] { ran.push_back(3); });
    });
  });
  worker.join();
  EXPECT_TRUE(ran.empty());
  RunFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  RunFrames(1);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}
