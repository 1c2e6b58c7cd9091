// A session of several runs through everything the world brings, played by the bot while its
// touches are recorded, then replayed from the file into a fresh game on the same seed: it must
// meet the same things and end the same way, with the same values saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "bot/Autoplayer.h"
#include "bot/ScreenView.h"
#include "gates/Blocks.h"
#include "hazards/BlackHoleObstacle.h"
#include "hazards/CircleObstacle.h"
#include "hazards/GeneralObstacleMovment.h"
#include "hazards/ObstacleRespawner.h"
#include "hazards/SquareObstacle.h"
#include "hazards/planetObstacle.h"
#include "menu/UIManager.h"
#include "platform/core/input.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/replay.h"
#include "platform/core/scenes.h"
#include "platform/core/screen.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "support/game_fixture.h"
#include "support/store_reader.h"

namespace {

constexpr uint32_t kSeed = 5;
constexpr int kFrames = 60 * 200;
constexpr int kLuckyPatternLevel = 6;  // a letter row for one draw in three

struct Session {
  std::set<std::string> kinds;  // of the obstacles met
  int letterRows = 0;
  int volleys = 0;
  int runs = 1;
  int score = 0, gates = 0;
  bool lost = false;
  std::map<std::string, std::string> store;

  bool operator==(const Session&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Session& s) {
  out << "kinds";
  for (const auto& k : s.kinds) out << ' ' << k;
  return out << "; letter rows " << s.letterRows << ", volleys " << s.volleys << ", runs " << s.runs
             << ", score " << s.score << ", gates " << s.gates << ", lost " << s.lost << ", "
             << s.store.size() << " saved values";
}

std::string KindOf(const GameObject& o) {
  if (o.GetComponent<SquareObstacle>()) return "SquareObstacle";
  if (o.GetComponent<CircleObstacle>()) return "CircleObstacle";
  if (o.GetComponent<BlackHoleObstacle>()) return "BlackHoleObstacle";
  if (o.GetComponent<GeneralObstacleMovment>())
    return o.tag == "ObsContainsPowUp" ? "GeneralObstacleMovment+PowUp" : "GeneralObstacleMovment";
  if (o.GetComponent<planetObstacle>()) return "planetObstacle";
  return o.name;
}

class WorldReplayTest : public GameTest {
 protected:
  std::filesystem::path dir;

  void SetUp() override {
    GameTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("sumfall-world-replay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    GameTest::TearDown();
    std::filesystem::remove_all(dir);
  }

  // A fresh launch on the seed with its own store; the bot plays (and is recorded) unless a
  // replay is given.
  Session Play(const std::string& name, const std::filesystem::path* record, InputReplay* replay) {
    SceneManager::Close();
    PlayerPrefs::Close();
    Time::Reset();
    Input::Reset();
    Manager::speed = 2.5f;
    Manager::isGameStarted = false;
    UIManager::reachedLevel = 1;  // a level reached in the last session is not this launch's
    ObstacleRespawner::partsCountToEnable = 1;
    Random::InitState(kSeed);
    PlayerPrefs::Open(dir / (name + ".sqlite3"));
    PlayerPrefs::SetInt(Keys::POW_UP_LUCKY_PATTERN, kLuckyPatternLevel);
    InputRecorder recorder;
    if (record) {
      EXPECT_TRUE(recorder.Open(*record));
    }
    Autoplayer bot;
    bot.SetReaction(0);  // one that never hesitates gets to every obstacle, letter row and volley
    bot.MissAtRow(4);    // so that runs end, and the next one starts from the summary
    Session s;
    Scene* scene = &OpenGame();
    // By handle, not by address: a new object may take the place of one just removed.
    std::vector<Ref<GameObject>> seenSigns, seenObstacles, seenRows;
    const auto firstSight = [](std::vector<Ref<GameObject>>& seen, const GameObject& o) {
      const Ref<GameObject> ref(const_cast<GameObject&>(o));
      if (std::find(seen.begin(), seen.end(), ref) != seen.end()) return false;
      seen.push_back(ref);
      return true;
    };
    for (int frame = 0; frame < kFrames; ++frame) {
      if (replay) {
        replay->QueueFrame(static_cast<uint64_t>(frame), Screen::width(), Screen::height());
      } else {
        bot.Play(ScreenView::Read(*scene), Screen::width(), Screen::height());
      }
      FrameLoop::RunFrame(kFrame, nullptr);
      if (record) recorder.RecordFrame(static_cast<uint64_t>(frame), Screen::width(), Screen::height());
      if (SceneManager::GetActiveScene() != scene) {
        scene = SceneManager::GetActiveScene();
        ++s.runs;
        seenSigns.clear();
        seenObstacles.clear();
        seenRows.clear();
      }
      const Manager& m = manager();
      if (m.newBlock && !m.newBlock->GetComponent<Blocks>()->lettreBlocksList.empty() &&
          firstSight(seenRows, *m.newBlock))
        ++s.letterRows;
      if (!m.spawner) continue;
      for (const Transform* child : m.spawner->transform().children()) {
        const GameObject& o = child->gameObject();
        if (o.name == "WarningSign") {
          if (firstSight(seenSigns, o)) ++s.volleys;
        } else if (o.name != "ElectricShock" && firstSight(seenObstacles, o)) {
          s.kinds.insert(KindOf(o));
        }
      }
    }
    if (record) {
      EXPECT_TRUE(recorder.Finish());
    }
    const Manager& m = manager();
    s.score = m.score;
    s.gates = m.equationSolved;
    s.lost = m.isLost;
    SceneManager::Close();
    PlayerPrefs::Close();
    s.store = ReadStore(dir / (name + ".sqlite3"));
    return s;
  }
};

TEST_F(WorldReplayTest, ASessionThroughEveryObstacleLetterRowsAndAVolleyReplaysToTheSameEndAndSaves) {
  const auto file = dir / "session.txt";
  const Session played = Play("played", &file, nullptr);
  EXPECT_EQ(played.kinds,
            (std::set<std::string>{"BlackHoleObstacle", "CircleObstacle", "GeneralObstacleMovment",
                                   "GeneralObstacleMovment+PowUp", "SquareObstacle", "planetObstacle"}))
      << played;
  EXPECT_GE(played.letterRows, 2) << played;
  EXPECT_GE(played.volleys, 1) << played;
  EXPECT_GE(played.runs, 3) << played;
  EXPECT_GT(std::stoi(played.store.at("totRarePatternSolved")), 0) << "words were spelled, and saved";

  std::string error;
  auto replay = InputReplay::Load(file, error);
  ASSERT_TRUE(replay) << error;
  const Session replayed = Play("replayed", nullptr, &*replay);
  EXPECT_EQ(replayed, played);
}

}  // namespace
