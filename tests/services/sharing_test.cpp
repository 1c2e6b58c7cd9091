/*
 * Checks how the picture of a lost run is taken, shown and shared, with a fake in place of the
 * window's pixels and PNG writer. A test crashes the ship at a chosen point and runs frames until
 * the picture is taken; Share then writes it to the cache folder and passes the file and text to
 * the share handler. The screen's size, its reader and the handler are shared by the whole
 * process, so TearDown sets them again after each test. The last two tests need no game: they
 * check file URLs and the choice of the data folder.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "platform/os/paths.h"
#include "platform/os/share.h"
#include "run/Manager.h"
#include "services/SocialNetworkingSharingManager.h"
#include "support/game_fixture.h"

namespace {

// Stands in for the window: remembers what was read and whether the HUD and the panels were up at
// that moment.
class FakeScreen : public Screen::Reader {
 public:
  // The rectangle asked for, in pixels with y counted from the bottom edge, and what the scene
  // held at that moment.
  struct Read {
    int x, y, w, h;
    bool hudShown, panelsShown;
  };
  std::vector<Read> reads;
  std::vector<std::filesystem::path> written;

  std::optional<Picture> ReadPixels(int x, int y, int w, int h) override {
    const Scene& scene = *SceneManager::GetActiveScene();
    // Find returning null is taken to mean hidden, so the scene has to be asked now: both objects
    // are back once the picture is taken.
    reads.push_back({x, y, w, h, scene.Find("HUD") != nullptr, scene.Find("Panels") != nullptr});
    // Three bytes per pixel, so a 540 by 540 square holds 874800 bytes.
    return Picture{w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 3), 7)};
  }
  bool WritePNG(const Picture& picture, const std::filesystem::path& file) override {
    // Writes the size as text in place of a real PNG, so a test can read back which picture
    // arrived.
    std::ofstream(file) << "png " << picture.width << "x" << picture.height;
    written.push_back(file);
    return true;
  }
};

class SharingTest : public GameTest {
 protected:
  FakeScreen screen;
  std::filesystem::path cache;

  void SetUp() override {
    GameTest::SetUp();
    // Set before the game opens. A 540 pixel square on a 960 pixel high screen leaves 420 pixels
    // for it to move up or down.
    Screen::SetSize(540, 960);
    Screen::SetReader(&screen);
    cache = std::filesystem::temp_directory_path() / ("sumfall-share-" + std::to_string(::getpid()));
    Paths::SetCacheDir(cache);
    OpenGame();
    RunFrames(1);
    HoldGeneration();
  }
  void TearDown() override {
    // The reader is a member of this fixture, so the pointer must be withdrawn before the fixture
    // goes.
    Screen::SetReader(nullptr);
    Screen::SetSize(1080, 1920);
    // Handlers set by the tests may refer to local variables that no longer exist by now.
    ShareSheet::SetHandler({});
    std::filesystem::remove_all(cache);
    GameTest::TearDown();
  }
  SocialNetworkingSharingManager& sharing() { return *manager().socialNetworkManager; }
  // The ship stands at the same place each time; only the point reported as the crash changes.
  void CrashAt(Vector2 world) {
    GameObject& s = PlaceShip({0, -3});
    manager().Lose(s, world);
    Release(ScreenOf({0, -3.5f}));
  }
};

TEST_F(SharingTest, TheSquareAsWideAsTheScreenIsTakenInTheBandOfTheCrash) {
  struct Case {
    float y;
    int lowerEdge;
  };
  // High crashes put the square's lower edge at 960 - 540 = 420, the middle one at 210 and low
  // ones at 0. Heights 2 and -2 already belong to the outer bands.
  for (const Case c :
       {Case{3, 960 - 540}, Case{2, 960 - 540}, Case{0, (960 - 540) / 2}, Case{-2, 0}, Case{-4, 0}}) {
    SCOPED_TRACE(c.y);
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    screen.reads.clear();
    CrashAt({0, c.y});
    RunFrames(1);
    EXPECT_TRUE(screen.reads.empty()) << "the picture waits for the frame after the loss";
    RunFrames(2);
    ASSERT_EQ(screen.reads.size(), 1u);
    const auto& read = screen.reads.front();
    EXPECT_EQ(read.y, c.lowerEdge);
    EXPECT_EQ(read.w, 540);
    EXPECT_EQ(read.h, 540);
    EXPECT_FALSE(read.hudShown) << "the HUD is out of the picture";
    EXPECT_FALSE(read.panelsShown) << "nor the dialog that pops up over the crash";
    EXPECT_NE(SceneManager::GetActiveScene()->Find("HUD"), nullptr) << "and back afterwards";
    EXPECT_NE(SceneManager::GetActiveScene()->Find("Panels"), nullptr);
    ASSERT_TRUE(sharing().caputredMoment);
    // The panel shows the very picture that will be shared, not a second reading.
    EXPECT_EQ(sharing().myCapture->texture, sharing().caputredMoment);
    EXPECT_EQ(sharing().caputredMoment->width, 540);
    EXPECT_FALSE(sharing().AreaToBeCaptured->gameObject().activeSelf());
  }
}

TEST_F(SharingTest, AWrongBoxShowsItsEquationAndACollisionDoesNot) {
  manager().generatedEquations = "2+3";
  manager().isDeathToEquation = true;
  // Set before the crash because the text is filled in during the loss itself, and is checked
  // without running a frame.
  sharing().theWrongNumberIWentThrough = 7;
  CrashAt({0, -3});
  EXPECT_TRUE(sharing().equationsPanels->activeSelf());
  EXPECT_EQ(sharing().equationTxt_Bottom->text, "2+3 = 7");

  manager().isDeathToEquation = false;
  // The same equation is passed again, so it is the cleared flag that hides the panel.
  sharing().TakeScreenShot(manager(), {0, 0}, 12, "2+3");
  EXPECT_FALSE(sharing().equationsPanels->activeSelf());
  EXPECT_EQ(sharing().finalScoreTxt_Top->text, "12");
}

TEST_F(SharingTest, TheFieldIsClearedOnlyAfterThePicture) {
  Ref<GameObject> hazard(MakeThing("Killable", {2, 2}));
  Ref<GameObject> coin(MakeThing("Coin", {-2, 2}));
  Ref<GameObject> bullet(MakeThing("Bullet", {-2, 0}));
  CrashAt({0, 3});
  RunFrames(1);
  // A Ref turns false when its object is destroyed. All three must last through this frame, as the
  // picture is not taken yet.
  EXPECT_TRUE(hazard);
  RunFrames(2);
  EXPECT_FALSE(hazard);
  EXPECT_FALSE(coin);
  EXPECT_TRUE(bullet) << "bullet pickups stay";
}

TEST_F(SharingTest, SharingWritesThePictureAndHandsItOnWithTheScore) {
  std::vector<std::string> handed;
  ShareSheet::SetHandler(
      [&](const std::filesystem::path& file, const std::string& subject, const std::string& text) {
        handed.push_back(file.filename().string() + "|" + subject + "|" + text);
        return ShareSheet::Known({true, "opened in your picture viewer"});
      });
  sharing().bodyText = "I scored {score} points.";
  manager().scoreToShow = 12;
  CrashAt({0, 0});
  RunFrames(3);
  sharing().Share();
  sharing().Share();  // again, without a new loss: the same picture under the same name
  const auto file = cache / "sharedImage.png";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(screen.written, (std::vector<std::filesystem::path>{file, file}));
  std::ifstream in(file);
  std::string contents((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(contents, "png 540x540");
  EXPECT_TRUE(WasLogged("Share Success!"));
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[0], "sharedImage.png|" + sharing().subjectText + "|I scored 12 points.");
  EXPECT_NE(sharing().shareStatusTxt->text.find("sharedImage.png"), std::string::npos) << "where it went";
}

// The system may answer later, and may say no: the player and the log hear what really happened.
TEST_F(SharingTest, AHandOffThatFailsIsToldAsItIs) {
  int asked = 0;
  ShareSheet::SetHandler([&](const std::filesystem::path&, const std::string&, const std::string&) {
    return ShareSheet::Pending([&asked]() -> std::optional<ShareOutcome> {
      // The first two questions get no answer and the third gets the failure, so the result comes
      // some frames after Share has returned.
      if (++asked < 3) return std::nullopt;
      return ShareOutcome{false, "no program here can show pictures"};
    });
  });
  CrashAt({0, 0});
  RunFrames(3);
  sharing().Share();
  const Label& status = *sharing().shareStatusTxt;
  EXPECT_NE(status.text.find("Saved to "), std::string::npos);
  EXPECT_EQ(status.text.find("no program"), std::string::npos) << "not known yet";
  RunFrames(3);
  EXPECT_NE(status.text.find("no program here can show pictures"), std::string::npos) << status.text;
  EXPECT_FALSE(WasLogged("Share Success!"));
  EXPECT_TRUE(WasLogged("Share failed: no program here can show pictures"));
}

TEST_F(SharingTest, WithoutAScreenNothingIsClaimed) {
  CrashAt({0, 0});
  RunFrames(3);
  // The picture is already taken, so it is the writing that fails here and not the capture.
  Screen::SetReader(nullptr);
  sharing().Share();
  EXPECT_FALSE(WasLogged("Share Success!"));
  EXPECT_TRUE(WasLogged("Share failed: cannot write " + (cache / "sharedImage.png").string()));
  EXPECT_NE(sharing().shareStatusTxt->text.find("could not be saved"), std::string::npos);
}

TEST(FileUrlTest, EveryByteThatCouldChangeThePathIsEncoded) {
  EXPECT_EQ(FileUrl("/home/ada/.cache/sumfall/sharedImage.png"),
            "file:///home/ada/.cache/sumfall/sharedImage.png");
  // A bare # or ? would end the path in a URL, and a bare % would be read as the start of an
  // escape; slashes and dots stay as they are.
  EXPECT_EQ(FileUrl("/tmp/a b#c?d%e&f/x.png"), "file:///tmp/a%20b%23c%3Fd%25e%26f/x.png");
  // The accented letter is two bytes in UTF-8, and each is encoded on its own.
  EXPECT_EQ(FileUrl("/tmp/caf\xc3\xa9/x.png"), "file:///tmp/caf%C3%A9/x.png");
}

TEST(PathsTest, ARelativeXdgFolderIsIgnoredAsTheXdgRulesSay) {
  const char* oldData = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text that getenv returned.
  const std::string keep = oldData ? oldData : "";
  setenv("XDG_DATA_HOME", "relative/data", 1);
  const std::filesystem::path ignored = Paths::DataDir();
  setenv("XDG_DATA_HOME", "/abs/data", 1);
  const std::filesystem::path used = Paths::DataDir();
  // Restored before the checks. A variable that was not set is removed again, which is not the
  // same as leaving it empty.
  if (oldData) {
    setenv("XDG_DATA_HOME", keep.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(ignored.filename(), "sumfall");
  EXPECT_NE(ignored.string().find(".local/share"), std::string::npos) << ignored;
  EXPECT_EQ(used, std::filesystem::path("/abs/data/sumfall"));
}

}  // namespace
