// A whole run as a player would have it: two gates solved, a wrong box, the second chance
// declined, the summary. It is played once by a small bot while its touches are recorded, then
// replayed from the file into a fresh game with a real store, which must end the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/replay.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "platform/os/log.h"
#include "platform/services/games.h"
#include "platform/stores/prefs.h"
#include "run/Manager.h"
#include "support/game_fixture.h"
#include "support/store_reader.h"

namespace {

constexpr uint32_t kSeed = 21;
constexpr int kFrames = 1500;

struct Outcome {
  int equationSolved = 0;
  int score = 0;
  bool summaryShown = false;
};

class ReplayedRunTest : public GameTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    GameTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("sumfall-replayed-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    GameTest::TearDown();
    std::filesystem::remove_all(dir);
  }

  Outcome Finish() {
    Outcome o;
    o.equationSolved = manager().equationSolved;
    o.score = std::stoi(manager().finalScoreText->text);
    o.summaryShown = SceneManager::GetActiveScene()->Find("LosePanel") != nullptr;
    return o;
  }

  // Flies under the right box of the first two gates and under a wrong one of the third, then
  // declines the second chance.
  Outcome PlayAndRecord(const std::filesystem::path& file) {
    Random::InitState(kSeed);
    OpenGame();
    manager().spawner.reset();  // the gates alone: the bot does not dodge hazards
    InputRecorder recorder;
    EXPECT_TRUE(recorder.Open(file));
    Ref<GameObject> lastGate;
    int gates = 0;
    int lostAt = -1;
    float shipX = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
      Manager& m = manager();
      if (frame == 10) Press(ScreenOf({0, -3.5f}));
      if (m.newBlock && !(m.newBlock == lastGate)) {
        lastGate = m.newBlock;
        const int target = gates < 2 ? m.indiceOfRightColor : (m.indiceOfRightColor + 1) % m.blockslength;
        shipX = BoxCentreX(target);
        MoveTo(ScreenOf({shipX, -3.5f}));
        ++gates;
      }
      if (m.isLost && lostAt < 0) {
        lostAt = frame;
        Release(ScreenOf({shipX, -3.5f}));
      }
      if (lostAt >= 0 && frame == lostAt + 60) Press({540, 960 - 440});  // "No thanks"
      if (lostAt >= 0 && frame == lostAt + 61) Release({540, 960 - 440});
      FrameLoop::RunFrame(kFrame, nullptr);
      recorder.RecordFrame(static_cast<uint64_t>(frame), Screen::width(), Screen::height());
    }
    return Finish();
  }

  Outcome Replay(const std::filesystem::path& file) {
    SceneManager::Close();
    Time::Reset();
    Input::Reset();
    Manager::speed = 2.5f;
    Manager::isGameStarted = false;
    Random::InitState(kSeed);
    PlayerPrefs::Open(dir / "prefs.sqlite3");
    GameServices::Open({"Ada", std::nullopt, dir / "leaderboard.sqlite3"});
    Debug::StartCapture();
    std::string error;
    auto replay = InputReplay::Load(file, error);
    EXPECT_TRUE(replay) << error;
    OpenGame();
    manager().spawner.reset();
    for (int frame = 0; frame < kFrames; ++frame) {
      replay->QueueFrame(static_cast<uint64_t>(frame), Screen::width(), Screen::height());
      FrameLoop::RunFrame(kFrame, nullptr);
    }
    return Finish();
  }
};

TEST_F(ReplayedRunTest, ARecordedRunReplaysToTheSameSummaryAndTheSameSavedResults) {
  const auto file = dir / "run.txt";
  const Outcome played = PlayAndRecord(file);
  ASSERT_EQ(played.equationSolved, 2) << "the bot solves two gates";
  ASSERT_TRUE(played.summaryShown);
  ASSERT_GT(played.score, 0);

  const Outcome replayed = Replay(file);
  EXPECT_EQ(replayed.equationSolved, played.equationSolved);
  EXPECT_EQ(replayed.score, played.score);
  EXPECT_TRUE(replayed.summaryShown);

  PlayerPrefs::Close();
  const auto store = ReadStore(dir / "prefs.sqlite3");
  const int score = played.score;
  const std::map<std::string, std::string> expected{
      {"BestScore", std::to_string(score)},
      {"coinsAmount", std::to_string(score / 10)},
      {"expLevel", std::to_string(score)},
      {"totCoinsCollected", std::to_string(score / 10)},
      {"totDeaths", "1"},
      {"totBoostsCollected", "0"},
      {"totBulletCollected", "0"},
      {"totMagnetCollected", "0"},
      {"totShieldCollected", "0"},
      {"totEyeCollected", "0"},
      {"totSlowMowCollected", "0"},
      {"totRarePatternSolved", "0"},
      {"FF729AFFQuest", "1"},  // the colour of the first finished run
      // The first-run hints this run read: the first touch's and the first answer row's.
      {"hintTouch", "1"},
      {"hintAnswerRow", "1"},
  };
  EXPECT_EQ(store, expected);
  EXPECT_TRUE(WasLogged("Coins amount = 0"));
  EXPECT_TRUE(WasLogged(std::to_string(score)));
  GameServices::Flush();
  RunFrames(1);
  EXPECT_TRUE(WasLogged("New score= " + std::to_string(score) + ".")) << "reported to the leaderboard";
}

}  // namespace
