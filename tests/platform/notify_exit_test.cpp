#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/services/notify.h"

namespace {

// exit() from anywhere (a library that gives up on its display, say) while reminders are being
// delivered in the background still ends the program.
TEST(RemindersAtExitDeathTest, ExitWhileTheDeliveryThreadWaitsEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        LocalNotifications::OpenInMemory();
        LocalNotifications::StartDelivery(std::chrono::hours(1));
        std::exit(3);
      },
      testing::ExitedWithCode(3), "");
}

}  // namespace
