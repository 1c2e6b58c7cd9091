/*
 * Parses short replay scripts and checks the resulting events, the error text for bad lines, and
 * the touches that Input reports. A script line holds a frame number, a phase and a position given
 * in fractions of the screen. Events reach the game in two steps, QueueFrame for a frame and then
 * Input::BeginFrame. Input's state is global, so the test that uses it resets it before and after.
 */
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/core/replay.h"

namespace {

TEST(ReplayTest, ReadsEventsAndSkipsCommentsAndBlankLines) {
  std::string error;
  const auto replay = InputReplay::Parse(
      "# a tap low in the middle, held\n"
      "\n"
      "10 began 0.5 0.8   # down\n"
      "20 moved 0.25 0.75\n"
      "30 ended 0.25 0.75\n",
      error);
  ASSERT_TRUE(replay) << error;
  ASSERT_EQ(replay->events().size(), 3u);
  EXPECT_EQ(replay->events()[0].frame, 10u);
  EXPECT_EQ(replay->events()[1].phase, TouchPhase::Moved);
  EXPECT_EQ(replay->events()[2].position, (Vector2{0.25f, 0.75f}));
}

TEST(ReplayTest, AMalformedLineIsReportedWithItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Lines are counted from 1 with comments included: frame 4 stands after "# fine", so its message
  // begins with 3. The two overlong tokens keep their first 24 characters.
  const Case cases[] = {
      {"1 began 0.5 0.5\n2 poked 0.5 0.5\n", "2: unknown phase poked"},
      {"x began 0.5 0.5\n", "1: the frame must be a whole number, not x"},
      {"1 began 0.5\n", "1: expected FRAME PHASE X Y"},
      {"1 began 0.5 0.5 9\n", "1: expected FRAME PHASE X Y"},
      {"1 began 1.5 0.5\n", "1: X and Y must be fractions from 0 to 1"},
      {"1 began 0.5 -0.1\n", "1: X and Y must be fractions from 0 to 1"},
      {"5 began 0.5 0.5\n# fine\n4 ended 0.5 0.5\n", "3: frames must not go back"},
      // A binary file's "tokens" are shown cut short.
      {"1 abcdefghijklmnopqrstuvwxyz0123456789 0.5 0.5\n", "1: unknown phase abcdefghijklmnopqrstuvwx..."},
      {"123456789012345678901234567890 began 0.5 0.5\n",
       "1: the frame must be a whole number, not 123456789012345678901234..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(InputReplay::Parse(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ReplayTest, EventsReachTheFirstFingerOnTheirFrameInScreenPixels) {
  Input::Reset();
  std::string error;
  auto replay = InputReplay::Parse("2 began 0.5 0.75\n3 moved 0.25 0.25\n", error);
  ASSERT_TRUE(replay);
  replay->QueueFrame(1, 1000, 2000);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  replay->QueueFrame(2, 1000, 2000);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{500, 500})) << "0.75 down from the top is 500 px up";
  // Script Y runs down from the top, touch Y up from the bottom: (1 - 0.25) * 2000 = 1500, while X
  // is 0.25 * 1000 = 250.
  replay->QueueFrame(3, 1000, 2000);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{250, 1500}));
  Input::Reset();
}

}  // namespace
