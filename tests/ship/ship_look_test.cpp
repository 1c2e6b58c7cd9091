/*
 * Checks that a ship takes its skin, trail and colours from the stored preferences at the moment
 * it is placed. A test writes the preferences, places a ship through Placed, which runs the frame
 * in which it dresses, and then reads the sprites, colours and trail from the player. The
 * preferences must therefore be written before the ship is placed. Names that are not known fall
 * back to the first skin or trail and log a line, which the tests count.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "ship/Player.h"
#include "support/game_fixture.h"

namespace {

// Written as bytes over 255, the form in which the expected stored colours are written too, since
// the tests compare colours with ==.
constexpr Color kDefaultPrimary{253 / 255.0f, 13 / 255.0f, 78 / 255.0f, 255 / 255.0f};
constexpr Color kDefaultSecondary{236 / 255.0f, 236 / 255.0f, 236 / 255.0f, 255 / 255.0f};

class ShipLookTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    OpenGame();
    RunFrames(1);
  }
  // The ship placed and let go, after its first frame, which is when it dresses.
  Player& Placed(Vector2 at = {0, -3}) {
    Player& placed = *PlaceShip(at).GetComponent<Player>();
    // A ship sits half a unit above the finger that placed it, so the finger is lifted that much
    // below the ship's position.
    Release(ScreenOf(at - Vector2{0, 0.5f}));
    RunFrames(1);
    return placed;
  }
  // The order of the skin's children matters: 0 is the primary layer, 1 the secondary and 2 the
  // details.
  static const SpriteRenderer& Layer(const Player& p, int child) {
    return *p.skin->transform().GetChild(child)->gameObject().GetComponent<SpriteRenderer>();
  }
  static void ExpectSkin(const Player& p, const std::string& number) {
    EXPECT_EQ(Layer(p, 0).sprite.name, "ship" + number + "_primary");
    EXPECT_EQ(Layer(p, 1).sprite.name, "ship" + number + "_secondary");
    EXPECT_EQ(Layer(p, 2).sprite.name, "ship" + number + "_details");
  }
  // The width is given as an entry of skinThicknessLevel and not as a number, because several
  // trails share one. Both lookups use at(), so an index out of range throws instead of reading
  // past the end.
  static void ExpectTrail(const Player& p, int index, int widthEntry) {
    EXPECT_EQ(p.myTrail->material, p.trailSkin.at(static_cast<size_t>(index)).material);
    EXPECT_EQ(p.myTrail->material.texture.name, index == 0 ? "trail" : "trail" + std::to_string(index));
    EXPECT_FLOAT_EQ(p.myTrail->widthMultiplier, p.skinThicknessLevel.at(static_cast<size_t>(widthEntry)));
  }
};

TEST_F(ShipLookTest, WithNothingStoredTheShipWearsTheFirstSkinTrailAndTheDefaultColours) {
  const Player& p = Placed();
  ExpectSkin(p, "");
  ExpectTrail(p, 0, 0);
  EXPECT_EQ(Layer(p, 0).color, kDefaultPrimary);
  EXPECT_EQ(Layer(p, 1).color, kDefaultSecondary);
  EXPECT_EQ(Layer(p, 2).color, Color::White()) << "the details are never tinted";
  ASSERT_EQ(p.skinThicknessLevel.size(), 2u);
  EXPECT_LT(p.skinThicknessLevel[0], p.skinThicknessLevel[1]) << "entry 0 thin, entry 1 wide";
  // Having nothing stored counts as the default and not as an unknown name, so neither line may be
  // logged.
  EXPECT_FALSE(WasLogged("Skin Not registred YET!"));
  EXPECT_FALSE(WasLogged("Skin Trail not registred Yet"));
}

TEST_F(ShipLookTest, TheStoredSkinNameChoosesAllThreeLayers) {
  struct Case {
    const char* stored;
    const char* number;  // in the pictures' names
    bool unknown;
  };
  // The last case differs from a known name only in its capital letter, which shows that names are
  // matched exactly.
  const Case cases[] = {
      {"default", "", false}, {"skin1", "1", false}, {"skin3", "3", false},
      {"skin7", "7", false},  {"skin8", "", true},   {"Skin7", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString(Keys::SHIP_SKIN_SELECTED, c.stored);
    OpenGame();
    RunFrames(1);
    // Called for its effect and not its result: it takes out the lines logged so far, so that the
    // count below covers just the placing of this ship.
    Logged();
    const Player& p = Placed();
    ExpectSkin(p, c.number);
    const auto lines = Logged();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Skin Not registred YET!"), c.unknown ? 1 : 0);
  }
}

TEST_F(ShipLookTest, TheStoredTrailNameChoosesTheMaterialAndTheWidth) {
  struct Case {
    const char* stored;
    int index, widthEntry;
    bool unknown;
  };
  // The width changes between skin1 and skin2, so both sides of that change are listed. An unknown
  // name falls back in both respects, to trail 0 and to the thin entry.
  const Case cases[] = {
      {"default", 0, 0, false}, {"skin1", 1, 0, false}, {"skin2", 2, 1, false},
      {"skin3", 3, 1, false},   {"skin4", 4, 1, false}, {"skin5", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString(Keys::TRAIL_SKIN_SELECTED, c.stored);
    OpenGame();
    RunFrames(1);
    Logged();
    const Player& p = Placed();
    ExpectTrail(p, c.index, c.widthEntry);
    const auto lines = Logged();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Skin Trail not registred Yet"), c.unknown ? 1 : 0);
  }
}

TEST_F(ShipLookTest, StoredColoursTintTheirLayersAndACodeThatCannotBeReadGivesTheDefault) {
  PlayerPrefs::SetString("primCol", "2EE6A6FF");
  // The codes are pairs of hex digits for red, green, blue and alpha. Here 1B, 1F, 3B and 80 give
  // 27, 31, 59 and 128, so the layer is half transparent.
  PlayerPrefs::SetString("secCol", "1B1F3B80");
  const Player& chosen = Placed();
  EXPECT_EQ(Layer(chosen, 0).color, (Color{46 / 255.0f, 230 / 255.0f, 166 / 255.0f, 1}));
  EXPECT_EQ(Layer(chosen, 1).color, (Color{27 / 255.0f, 31 / 255.0f, 59 / 255.0f, 128 / 255.0f}));
  EXPECT_EQ(chosen.glow->color.r, Layer(chosen, 0).color.r) << "the glow goes with the primary colour";

  PlayerPrefs::SetString("primCol", "#FD0D4EFF");  // stored with its '#': read as "##..."
  PlayerPrefs::SetString("secCol", "not a colour");
  OpenGame();
  RunFrames(1);
  const Player& unreadable = Placed();
  EXPECT_EQ(Layer(unreadable, 0).color, kDefaultPrimary);
  EXPECT_EQ(Layer(unreadable, 1).color, kDefaultSecondary);
}

TEST_F(ShipLookTest, EveryShipPlacedLoadsTheLookAgain) {
  Player& first = Placed();
  ExpectSkin(first, "");
  PlayerPrefs::SetString(Keys::SHIP_SKIN_SELECTED, "skin5");
  PlayerPrefs::SetString(Keys::TRAIL_SKIN_SELECTED, "skin3");
  PlayerPrefs::SetString("primCol", "78D48FFF");
  // The scene is not opened again in this test. The second ship can only show the new look if
  // placing it reads the preferences once more.
  manager().Lose(first.gameObject(), first.transform().position());
  RunFrames(1);
  manager().ReviveUsingDimaonds();
  RunFrames(1);
  const Player& revived = Placed({1, -2});
  ExpectSkin(revived, "5");
  ExpectTrail(revived, 3, 1);
  EXPECT_EQ(Layer(revived, 0).color, (Color{120 / 255.0f, 212 / 255.0f, 143 / 255.0f, 1}));
}

}  // namespace
