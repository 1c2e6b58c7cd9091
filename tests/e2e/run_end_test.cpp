// A run played with real mouse events into a wrong box: the second chance, the summary, sharing.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <thread>

#include "e2e/harness.h"

namespace {

using namespace e2e;

// "4x6+5" as the banner means it: a sum of products.
int Evaluate(const std::string& text) {
  int sum = 0, sign = 1;
  size_t i = 0;
  while (i < text.size()) {
    int product = 1;
    for (bool more = true; more;) {
      int n = 0;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        n = n * 10 + (text[i++] - '0');
      product *= n;
      more = i < text.size() && text[i] == 'x';
      if (more) ++i;
    }
    sum += sign * product;
    if (i < text.size()) sign = text[i++] == '-' ? -1 : 1;
  }
  return sum;
}

constexpr int kPressY = 800;

// The first gate of a seeded run does not depend on when the ship is placed: find a wrong box.
int WrongBoxX(const std::filesystem::path& dir) {
  std::ofstream(dir / "touch.txt") << "10 began 0.5 0.9\n";
  Game probe({"--headless", "--replay", (dir / "touch.txt").string(), "--frames", "60", "--seed", "11",
              "--report", (dir / "probe.txt").string(), "--data-dir", (dir / "probe-data").string()});
  if (probe.Wait(60) != 0) return -1;
  const auto report = ReadReport(dir / "probe.txt");
  int answer = -1;
  for (const auto& r : report) {
    if (r.kind == "banner") answer = Evaluate(r.label);
  }
  for (const auto& r : report) {
    if (r.kind == "box" && std::stoi(r.label) != answer) return static_cast<int>(r.x + r.w / 2);
  }
  return -1;
}

class RunEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    dir = TempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    wrongX = WrongBoxX(dir);
    ASSERT_GT(wrongX, 0);
    // The system's opener, as the share hands the picture to it: here it only notes what it got.
    std::filesystem::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "xdg-open")
        << "#!/bin/sh\necho \"$@\" >> '" << (dir / "opened.txt").string() << "'\n";
    std::filesystem::permissions(dir / "bin" / "xdg-open", std::filesystem::perms::owner_all);
  }
  // Starts the game, holds the ship under the wrong box and waits until the gate has hit it.
  std::unique_ptr<Game> CrashIntoTheWrongBox(std::string& window) {
    auto game = std::make_unique<Game>(
        std::vector<std::string>{"--window", "540x960", "--seed", "11", "--screenshot",
                                 (dir / "shot.png").string(), "--data-dir", (dir / "data").string()},
        std::vector<std::string>{"XDG_CACHE_HOME=" + (dir / "cache").string(),
                                 "PATH=" + (dir / "bin").string() + ":" + std::getenv("PATH")});
    window = FindWindow(20);
    if (window.empty()) return game;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    MouseDown(window, wrongX, kPressY);
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    MouseUp(window, wrongX, kPressY);
    return game;
  }

  std::filesystem::path dir;
  int wrongX = -1;
};

TEST_F(RunEndTest, AWrongBoxOffersTheSecondChance) {
  std::string window;
  auto game = CrashIntoTheWrongBox(window);
  ASSERT_FALSE(window.empty());
  EXPECT_EQ(game->Stop(20), 0);
  const auto shot = Image::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  // The pink revival pill in the middle of the dialog, over a dimmed field.
  EXPECT_GT(shot->CountNear(150, 460, 240, 60, {0.95f, 0.15f, 0.35f}, 0.15f), 3000);
  EXPECT_LT(shot->At(20, 900).r + shot->At(20, 900).g + shot->At(20, 900).b, 0.3f);
}

TEST_F(RunEndTest, DecliningShowsTheSummaryAndSharingWritesASquarePicture) {
  std::string window;
  auto game = CrashIntoTheWrongBox(window);
  ASSERT_FALSE(window.empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the dialog waits 5 s from the crash
  Click(window, 270, 700);                                       // "No thanks"
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  Click(window, 420, 780);  // share
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_EQ(game->Stop(20), 0);

  const auto shared = dir / "cache" / "sumfall" / "sharedImage.png";
  ASSERT_TRUE(std::filesystem::exists(shared));
  const auto picture = Image::Load(shared);
  ASSERT_TRUE(picture) << "a PNG";
  EXPECT_EQ(picture->width(), 540);
  EXPECT_EQ(picture->height(), 540);
  std::ifstream opened(dir / "opened.txt");
  std::string url;
  std::getline(opened, url);
  EXPECT_EQ(url, "file://" + shared.string()) << "handed to the system";

  const auto shot = Image::Load(dir / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_GT(shot->CountNear(150, 70, 240, 60, {1, 1, 1}, 0.1f), 400) << "GAME OVER";
  EXPECT_GT(shot->CountNear(110, 150, 320, 280, {0.2f, 0.3f, 0.6f}, 0.35f), 1000) << "the crash picture";
}

}  // namespace
