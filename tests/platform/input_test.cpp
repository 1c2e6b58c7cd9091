/*
 * Drives the input state by hand: events are queued, and BeginFrame turns them into the touches,
 * keys and focus loss of one frame. What a test reads therefore stays the same until its next
 * BeginFrame.
 */
#include <gtest/gtest.h>

#include "platform/core/input.h"

namespace {

// The input state is static and shared by the whole process, so it is reset on both sides of each
// test.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  static TouchPhase Phase(int index = 0) { return Input::GetTouch(index).phase; }
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesFrameByFrame) {
  Input::Queue(0, PointerEvent::Down, {10, 20});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Phase(), TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Stationary) << "held without an event";
  Input::Queue(0, PointerEvent::Move, {15, 25});
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{15, 25}));
  Input::Queue(0, PointerEvent::Up, {15, 25});
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Ended);
  // An ended touch is still listed for the frame that reports it and is gone in the next.
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapWithinOneFrameStillBeginsBeforeItEnds) {
  Input::Queue(0, PointerEvent::Down, {1, 1});
  // Both events wait in the queue, but one frame can show only one phase of a finger, so the
  // release is held over to the second BeginFrame.
  Input::Queue(0, PointerEvent::Up, {1, 1});
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Phase(), TouchPhase::Ended);
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownInAndCancelIsNotAnEnd) {
  Input::Queue(3, PointerEvent::Down, {1, 1});
  Input::Queue(7, PointerEvent::Down, {2, 2});
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  // Finger 3 keeps index 0 for the frame that reports its cancellation; only after that does
  // finger 7 move up.
  Input::Queue(3, PointerEvent::Cancel, {1, 1});
  Input::Queue(9, PointerEvent::Move, {5, 5});  // never went down: ignored
  Input::BeginFrame();
  EXPECT_EQ(Phase(0), TouchPhase::Canceled);
  EXPECT_EQ(Phase(1), TouchPhase::Stationary);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7) << "the remaining finger is now the first";
}

TEST_F(InputTest, KeysAndFocusLossLastOneFrame) {
  Input::QueueKey(Key::Escape);
  Input::QueueFocusLost();
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Mute));
  EXPECT_TRUE(Input::focusLost());
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(Input::focusLost());
}

}  // namespace
