// The crash picture as the window's writer puts it in the cache folder: a file of its own, whatever
// was planted under its name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/os/paths.h"
#include "platform/os/share.h"
#include "run/Manager.h"
#include "services/SocialNetworkingSharingManager.h"
#include "support/drawn_game_fixture.h"

namespace {

// Uses the window backend's own reader and writer, so the file checked is a real PNG. The cache is
// a folder inside dir, which leaves room beside it for a file the picture must not touch.
class SharedPictureFileTest : public DrawnGameTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    DrawnGameTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("sumfall-picture-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "cache");
    Paths::SetCacheDir(dir / "cache");
    // Answers at once that the picture was opened, so no outside program is started.
    ShareSheet::SetHandler([](const std::filesystem::path&, const std::string&, const std::string&) {
      return ShareSheet::Known({true, "opened"});
    });
  }
  void TearDown() override {
    ShareSheet::SetHandler({});
    DrawnGameTest::TearDown();
    std::filesystem::remove_all(dir);
  }

  // Reads the whole file byte for byte; one that cannot be opened reads as empty.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // A real crash, drawn and read back by the window backend, then shared.
  void CrashAndShare() {
    OpenGame();
    Drawn(2);
    HoldGeneration();
    manager().Lose(PlaceShip({0, -3}), {0, -3});
    Release(ScreenOf({0, -3.5f}));
    // The picture is taken in the frames after the loss, not inside Lose, so Share has to wait for
    // them.
    Drawn(3);
    ASSERT_TRUE(manager().socialNetworkManager->caputredMoment) << "the picture was taken";
    manager().socialNetworkManager->Share();
  }
};

TEST_F(SharedPictureFileTest, ALinkPlantedAtThePictureIsReplacedAndWhatItPointsAtIsLeftAlone) {
  const std::filesystem::path victim = dir / "victim.txt";
  const std::filesystem::path picture = dir / "cache" / SocialNetworkingSharingManager::kFileName;
  // The unnamed stream closes here, so the text is on disk before the link is made.
  std::ofstream(victim) << "keep me";
  std::filesystem::create_symlink(victim, picture);

  CrashAndShare();

  const std::string left = Read(victim);
  // Compared inside EXPECT_TRUE so that a failure prints a byte count and not a whole picture.
  EXPECT_TRUE(left == "keep me") << "what the link pointed at now holds " << left.size() << " bytes";
  // This looks at the entry itself, while is_regular_file follows links and would also accept a
  // link to a plain file.
  EXPECT_FALSE(std::filesystem::is_symlink(picture));
  ASSERT_TRUE(std::filesystem::is_regular_file(picture));
  // A PNG begins with these eight bytes.
  EXPECT_EQ(Read(picture).substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "cache"), {}), 1)
      << "nothing is left beside it";
}

TEST_F(SharedPictureFileTest, APipePlantedAtThePictureIsLeftAloneAndTheShareSaysSo) {
  const std::filesystem::path picture = dir / "cache" / SocialNetworkingSharingManager::kFileName;
  // Opening a pipe for writing normally blocks until someone reads it, and nobody does here, so a
  // writer that simply opened the path would hang the test.
  ASSERT_EQ(mkfifo(picture.c_str(), 0600), 0);

  CrashAndShare();

  // Asks for the type without opening the pipe.
  EXPECT_EQ(std::filesystem::symlink_status(picture).type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(manager().socialNetworkManager->shareStatusTxt->text.rfind("The picture could not be saved", 0),
            0u)
      << manager().socialNetworkManager->shareStatusTxt->text;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "cache"), {}), 1)
      << "nothing is left beside it";
}

}  // namespace
