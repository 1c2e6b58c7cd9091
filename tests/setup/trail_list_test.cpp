// A trail added by one line in the shop's list, on a copy of the assets: the shop shows its card,
// and once chosen there the run's ship wears the look the line gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/core/draw.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "platform/os/paths.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "setup/Scenes.h"
#include "ship/Player.h"
#include "support/game_fixture.h"
#include "support/lists_copy.h"

namespace {

namespace fs = std::filesystem;

// A sixth trail: a picture of another trail, in a tint and a width of its own.
constexpr const char* kSixthTrail = "trail | skin5 | Nova | 900 | coins | trail2 | 2EE6A6CC | thin";
// The line's hex digits as fractions of 255: 2E is 46, E6 is 230, A6 is 166 and CC is 204, the
// last being the alpha.
constexpr Color kSixthTint{46 / 255.0f, 230 / 255.0f, 166 / 255.0f, 204 / 255.0f};

class TrailListTest : public GameTest {
 protected:
  // The lists are copied before the assets directory is pointed at them, and each test adds its
  // line before it opens a scene.
  void SetUp() override {
    GameTest::SetUp();
    copy_ = CopyOfTheLists("sumfall-trail-list");
    Paths::SetAssetsDir(copy_);
    RegisterScenes();
  }
  void TearDown() override {
    GameTest::TearDown();
    fs::remove_all(copy_);
  }

  // Adds a line to the shop's list; gives the number of the line it stands on.
  int AddToShop(const std::string& line) {
    const fs::path path = copy_ / "lists" / "shop.txt";
    // The lines are counted before the new one is appended, so a list of 40 lines gives 41, the
    // number an error about the new line must name.
    int lines = 0;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) ++lines;
    std::ofstream(path, std::ios::app) << line << "\n";
    return lines + 1;
  }

  fs::path copy_;
};

TEST_F(TrailListTest, ASixthTrailLineGivesASixthCardAndTheShipWearsItsLookOnceChosen) {
  AddToShop(kSixthTrail);
  // This key is made with the trail's name, Nova, while the choice further down is stored as its
  // id, skin5. It has to be set before the menu is opened.
  PlayerPrefs::SetInt(std::string(Keys::TRAIL_SKIN) + "Nova", 1);
  Scene& menu = SceneManager::Open(kMainMenu);
  RunFrames(1);
  Transform* trails = menu.Find("Canvas")->transform().Find("Shop")->Find("Trails");
  ASSERT_NE(trails, nullptr);
  ASSERT_EQ(trails->children().size(), 6u);
  Transform* card = trails->Find("Trail skin5");
  ASSERT_NE(card, nullptr);
  const Image& picture = *card->Find("Picture")->gameObject().GetComponent<Image>();
  EXPECT_EQ(picture.sprite.name, "trail2");
  EXPECT_EQ(picture.color, kSixthTint.WithAlpha(1)) << "the card shows the tint at full strength";

  Button& use = *card->Find("Select")->gameObject().GetComponent<Button>();
  // Calls the button's handler itself, so the test does not depend on where the card stands on the
  // screen.
  use.onClick();
  RunFrames(1);
  EXPECT_EQ(PlayerPrefs::GetString(Keys::TRAIL_SKIN_SELECTED), "skin5");
  const TrailRenderer& preview =
      *menu.Find("ShipPreview")->transform().Find("Bob")->gameObject().GetComponent<TrailRenderer>();
  EXPECT_EQ(preview.material.texture.name, "trail2");
  // Unlike the card's picture, the preview's trail keeps the alpha of 204 / 255 from the line.
  EXPECT_EQ(preview.material.color, kSixthTint);

  // The choice was made in the menu's scene and must still hold in the game's, where the ship is a
  // different object.
  OpenGame();
  RunFrames(1);
  Player& ship = *PlaceShip({0, -3}).GetComponent<Player>();
  Release(ScreenOf({0, -3.5f}));
  RunFrames(1);
  Logged();
  // Stops here on a shorter list, since the next check reads index 5, the sixth trail.
  ASSERT_EQ(ship.trailSkin.size(), 6u);
  EXPECT_EQ(ship.myTrail->material, ship.trailSkin[5].material);
  EXPECT_EQ(ship.myTrail->material.texture.name, "trail2");
  EXPECT_EQ(ship.myTrail->material.color, kSixthTint);
  // The word thin stands for the first thickness level; at() throws if the ship has no levels.
  EXPECT_FLOAT_EQ(ship.myTrail->widthMultiplier, ship.skinThicknessLevel.at(0)) << "a thin trail";
}

// Each line spoils one field and leaves the rest good: a picture that does not exist, a tint of
// six digits instead of eight, and an unknown word for the width.
TEST_F(TrailListTest, ABadLookIsRefusedWithTheFileAndItsLine) {
  for (const char* bad : {"trail | skin5 | Nova | 900 | coins | trail9 | 2EE6A6CC | thin",
                          "trail | skin5 | Nova | 900 | coins | trail2 | 2EE6A6 | thin",
                          "trail | skin5 | Nova | 900 | coins | trail2 | 2EE6A6CC | narrow"}) {
    SCOPED_TRACE(bad);
    // Starts each round from the source list again. Otherwise the bad line of the round before
    // would still be there and would be the one refused.
    fs::copy_file(fs::path(SUMFALL_SOURCE_ASSETS_DIR) / "lists" / "shop.txt", copy_ / "lists" / "shop.txt",
                  fs::copy_options::overwrite_existing);
    const int line = AddToShop(bad);
    SceneManager::Close();
    try {
      SceneManager::Open(kMainMenu);
      // Reached only when the menu opens without an exception, which would mean that the bad line
      // was accepted.
      ADD_FAILURE() << "the menu was built";
    } catch (const std::runtime_error& e) {
      const std::string where = (copy_ / "lists" / "shop.txt").string() + ":" + std::to_string(line) + ":";
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
  }
}

}  // namespace
