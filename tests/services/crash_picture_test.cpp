// The crash picture, drawn off screen, holds what ended the run.
#include <gtest/gtest.h>

#include "platform/core/anim.h"
#include "platform/core/game_object.h"
#include "run/Manager.h"
#include "services/SocialNetworkingSharingManager.h"
#include "setup/HazardTemplates.h"
#include "support/drawn_game_fixture.h"

namespace {

// Pixels as bright as a shock's flash: white going to light blue, which nothing else near the ship is.
int FlashPixels(const Picture& p) {
  int n = 0;
  for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
    if (p.rgb[i + 1] > 200 && p.rgb[i + 2] > 220 && p.rgb[i] > 150) ++n;
  }
  return n;
}

TEST_F(DrawnGameTest, AShockThatStrikesInItsLastMomentIsWholeInTheCrashPicture) {
  // Killed at the strike's start, when it flashes brightest, and in its very last frame, when its
  // own clip would fade it out and switch it off before the picture is read.
  int brightest = 0;
  for (const float at : {1.5f, 1.8f - 0.025f}) {
    SCOPED_TRACE(at);
    OpenGame();
    Drawn(1);
    HoldGeneration();
    HoldDistanceScore();
    PlaceShip({0, -3});
    Drawn(2);
    GameObject& shock =
        manager().Instantiate(ElectricShockTemplate(), ship()->transform().position(), 0, nullptr);
    Drawn(1);
    shock.GetComponent<Animator>()->Play("Strike", -1, at / 2.2f);
    for (int frame = 0; frame < 10 && !manager().isLost; ++frame) Drawn(1);
    ASSERT_TRUE(manager().isLost);
    Drawn(3);
    const auto& picture = manager().socialNetworkManager->caputredMoment;
    ASSERT_TRUE(picture);
    const int flash = FlashPixels(*picture);
    if (brightest == 0) {
      brightest = flash;
      EXPECT_GT(brightest, 400) << "the strike at its brightest";
    } else {
      EXPECT_GE(flash, brightest * 9 / 10) << "the late strike, against " << brightest << " at its start";
    }
    Release(ScreenOf({0, -3.5f}));
  }
}

}  // namespace
