/*
 * Checks the letter grids: how a word is laid into an n by n gate, where the grid stands, and what
 * the run does when the ship spells the word or strays from it. Tests set the word lists and the
 * side on the Manager first, because generation draws from them. GridOf then reads the made row
 * back, Paths searches it for the word, and the cells found steer FlyThrough. The last test leaves
 * the game aside and feeds word files to ReadWordList.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

#include "gates/Blocks.h"
#include "gates/lettreBlock.h"
#include "menu/UIManager.h"
#include "platform/core/audio.h"
#include "platform/core/draw.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/os/paths.h"
#include "run/Manager.h"
#include "setup/Lists.h"
#include "support/game_fixture.h"

namespace {

// A grid read back as the player sees it: letters in creation order, n to a row, top row first.
struct Grid {
  int n = 0;
  // Plain pointers that keep nothing alive: read them only while the row's blocks still exist.
  std::vector<lettreBlock*> cells;
  // Reads the object's name rather than the label, because a cleared block's label changes to its
  // points, such as +10.
  char At(int i) const { return cells[static_cast<size_t>(i)]->gameObject().name[0]; }
};

// Every way of spelling `word` from the last row upwards by steps up, left or right to a block
// not used yet (a word with repeated letters may be spelled along its path in only one order).
std::vector<std::vector<int>> Paths(const Grid& g, const std::string& word) {
  std::vector<std::vector<int>> found;
  std::vector<int> path;
  // Depth-first search: a cell joins the path if it carries the next letter, its neighbours are
  // tried, and it is taken off again so that other routes may use it.
  std::function<void(int)> walk = [&](int cell) {
    if (g.At(cell) != word[path.size()] || std::find(path.begin(), path.end(), cell) != path.end()) return;
    path.push_back(cell);
    if (path.size() == word.size()) {
      found.push_back(path);
    } else {
      // Cells count from the top left, so in a grid of side 4 cell 14 is row 3, column 2, and its
      // steps lead to 10, 13 and 15. The column checks stop a sideways step from wrapping into
      // another row.
      const int row = cell / g.n, col = cell % g.n;
      if (row > 0) walk(cell - g.n);
      if (col > 0) walk(cell - 1);
      if (col + 1 < g.n) walk(cell + 1);
    }
    path.pop_back();
  };
  for (int col = 0; col < g.n; ++col) walk((g.n - 1) * g.n + col);
  return found;
}

class LetterRowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    OpenGame();
    RunFrames(1);
  }

  // One letter gate the way a generation cycle makes it, with one word on each list.
  Blocks& MakeLetterGate(int n, std::vector<std::string> words = {"EGG", "BOOK", "APPLE", "LETTER"}) {
    Manager& m = manager();
    m.shortletterBlocksNumber = static_cast<int16_t>(n);
    m.wordListLength3 = {words[0]};
    m.wordListLength4 = {words[1]};
    m.wordListLength5 = {words[2]};
    m.wordListLength6 = {words[3]};
    m.GenerateColor();
    m.GenerateLetterBlock();
    return *m.newBlock->GetComponent<Blocks>();
  }

  static Grid GridOf(const Blocks& row) {
    Grid g{row.lettreBlocksNum, {}};
    for (const auto& ref : row.lettreBlocksList) g.cells.push_back(ref.get());
    return g;
  }

  // The ship in the run, the world standing still, a grid of `word` in the middle of the screen.
  Blocks& StillGridInView(int n, const std::string& word) {
    PlaceShip({0, -4.6f});
    HoldGeneration();
    HoldDistanceScore();
    Manager& m = manager();
    m.shortletterBlocksNumber = static_cast<int16_t>(n);
    // Whichever list the side draws, it holds only this word.
    m.wordListLength3 = m.wordListLength4 = m.wordListLength5 = m.wordListLength6 = {word};
    m.GenerateLetterBlock();
    Blocks* row = m.newBlock->GetComponent<Blocks>();
    RunFrames(1);  // its lifetime is set by the speed on its first frame
    Manager::speed = 0;
    row->transform().SetPosition({0, -2.2f});
    RunFrames(2);
    return *row;
  }

  Vector2 CentreOf(const Grid& g, int cell) {
    return g.cells[static_cast<size_t>(cell)]->transform().position();
  }

  void FlyThrough(const Grid& g, const std::vector<int>& cells) {
    for (int cell : cells) {
      DragShipTo(CentreOf(g, cell));
      RunFrames(2);
    }
  }

  // Every cell off the path, in index order; an empty path gives the whole grid, which the failing
  // round of the timing test relies on.
  static std::vector<int> Fillers(const Grid& g, const std::vector<int>& path) {
    std::vector<int> out;
    for (int i = 0; i < g.n * g.n; ++i)
      if (std::find(path.begin(), path.end(), i) == path.end()) out.push_back(i);
    return out;
  }
};

TEST_F(LetterRowTest, TheGridHidesItsWordAlongOneClimbingPathAndFillsTheRestWithOtherLetters) {
  struct Case {
    int n;
    std::vector<std::string> words;
  };
  // Repeated letters on every list, and the longest word each side allows.
  const Case cases[] = {{3, {"EGG", "BOOK", "APPLE", "LETTER"}},
                        {4, {"EGG", "TREE", "APPLE", "LETTER"}},
                        {5, {"EGG", "BOOK", "SHEEP", "BUBBLE"}}};
  for (const Case& c : cases) {
    std::set<int> startColumns;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
      SCOPED_TRACE(testing::Message() << "n " << c.n << " seed " << seed);
      Random::InitState(seed);
      Blocks& row = MakeLetterGate(c.n, c.words);
      const std::string& word = manager().generatedWord;
      EXPECT_EQ(row.wordGenerated, word);
      EXPECT_EQ(manager().generatedEquations, word);
      const Grid g = GridOf(row);
      ASSERT_EQ(static_cast<int>(g.cells.size()), c.n * c.n);
      // Cells and gaps share 1080 units of width: side 3 gives 360 - 40 = 320, side 4 gives 270 -
      // 30 = 240, side 5 gives 216 - 24 = 192.
      EXPECT_EQ(row.cellSize, 1080 / c.n - 120 / c.n);
      std::set<char> fillers;
      int wordLetters = 0;
      for (int i = 0; i < c.n * c.n; ++i) {
        const std::string& name = g.cells[static_cast<size_t>(i)]->gameObject().name;
        ASSERT_EQ(name.size(), 1u);
        EXPECT_EQ(g.cells[static_cast<size_t>(i)]->label->text, name);
        // Blocks are counted, not distinct letters: EGG must give 3 on a 3 by 3 grid, leaving 6
        // fillers. A filler that happened to be an E or a G would push the count over.
        if (word.find(name[0]) != std::string::npos) {
          ++wordLetters;
        } else {
          // The set refuses a repeat. Side 5 with BOOK needs 21 different fillers, and the
          // alphabet has 23 letters outside that word.
          EXPECT_TRUE(fillers.insert(name[0]).second) << "filler " << name << " used twice";
        }
      }
      EXPECT_EQ(wordLetters, static_cast<int>(word.size())) << "only the path carries the word's letters";
      const auto paths = Paths(g, word);
      EXPECT_FALSE(paths.empty()) << "no climbing path spells " << word;
      // A path begins in the last row, so the remainder is its column; over 60 seeds each column
      // must turn up.
      for (const auto& path : paths) startColumns.insert(path.front() % c.n);
      row.scene().Destroy(row.gameObject());
    }
    EXPECT_EQ(static_cast<int>(startColumns.size()), c.n) << "the word may start in any column";
  }
}

TEST_F(LetterRowTest, TheGridGrowsUpFromTheBottomOfAnAnswerRowInSquareSteps) {
  Blocks& row = MakeLetterGate(4);
  RunFrames(1);
  const Grid g = GridOf(row);
  // A step is cell plus gap, 240 + 30 units, and 1920 units make 10 world units, so the pitch is
  // 1.40625.
  const float pitch = static_cast<float>(row.cellSize + 120 / 4) * 10 / 1920;
  const Vector2 first = CentreOf(g, 0);
  for (int i = 0; i < 16; ++i) {
    const Vector2 at = CentreOf(g, i);
    EXPECT_NEAR(at.x - first.x, static_cast<float>(i % 4) * pitch, 1e-3f) << i;
    EXPECT_NEAR(first.y - at.y, static_cast<float>(i / 4) * pitch, 1e-3f) << i;
  }
  // An answer row's boxes are 480 high around the row's place; the grid keeps their bottom edge.
  const float cell = static_cast<float>(row.cellSize) * 10 / 1920;
  const float rowY = row.transform().position().y;
  // Cell 15 is in the bottom row; half a cell below its centre is the grid's edge, 240 units or
  // 1.25 world units under the row's place.
  EXPECT_NEAR(CentreOf(g, 15).y - cell / 2, rowY - 240.0f * 10 / 1920, 1e-3f);
  // The banner keeps the gap it has over an answer row: 45 units between their edges.
  const float bannerBottom = manager().newEqBlock->GetComponent<RectTransform>()->worldRect().y;
  EXPECT_NEAR(bannerBottom - (CentreOf(g, 0).y + cell / 2), 45.0f * 10 / 1920, 1e-3f);
}

TEST_F(LetterRowTest, TheGridSideChoosesTheWordLists) {
  struct Case {
    int n;
    std::set<size_t> lengths;
  };
  for (const Case& c : {Case{3, {3, 4}}, Case{4, {3, 4, 5}}, Case{5, {4, 5, 6}}}) {
    std::set<size_t> seen;
    // Each list holds one word of its own length, so the length tells which list was drawn. Sixty
    // draws give each allowed list ample chance, and the exact comparison also catches a list that
    // should not be used.
    for (int i = 0; i < 60; ++i) {
      manager().shortletterBlocksNumber = static_cast<int16_t>(c.n);
      manager().wordListLength3 = {"CAT"};
      manager().wordListLength4 = {"BOOK"};
      manager().wordListLength5 = {"APPLE"};
      manager().wordListLength6 = {"LETTER"};
      manager().GenerateWordForLetterBlock();
      seen.insert(manager().generatedWord.size());
    }
    EXPECT_EQ(seen, c.lengths) << "n " << c.n;
  }
  // A word put there beforehand shows whether the call wrote anything: with side 2 it must stay.
  manager().generatedWord = "KEEP";
  manager().shortletterBlocksNumber = 2;
  manager().GenerateWordForLetterBlock();
  EXPECT_EQ(manager().generatedWord, "KEEP") << "no list for a side the schedule never sets";
}

TEST_F(LetterRowTest, SpellingTheWordSolvesTheGateAndScoresTheOtherBlocksOnce) {
  Blocks& row = StillGridInView(4, "BOOK");
  const Grid g = GridOf(row);
  const auto paths = Paths(g, "BOOK");
  ASSERT_EQ(paths.size(), 1u);
  const std::vector<int>& path = paths.front();
  const int scoreBefore = manager().score, solvedBefore = manager().equationSolved;
  const int wordsBefore = manager().totRarePatternSolved;

  UIManager::isSfxOn = true;
  Audio::TakePlayed();
  FlyThrough(g, path);
  const auto played = Audio::TakePlayed();
  EXPECT_EQ(std::count(played.begin(), played.end(), "letter"), 4) << "a pluck for each letter";
  EXPECT_EQ(manager().score - scoreBefore, 120) << "twelve blocks at ten points, times one";
  EXPECT_EQ(manager().equationSolved, solvedBefore + 1);
  EXPECT_EQ(manager().totRarePatternSolved, wordsBefore + 1);
  for (int cell : path) EXPECT_EQ(g.cells[static_cast<size_t>(cell)]->gameObject().tag, "lettre");
  for (int cell : Fillers(g, path)) {
    EXPECT_EQ(g.cells[static_cast<size_t>(cell)]->gameObject().tag, "Untagged");
    EXPECT_EQ(g.cells[static_cast<size_t>(cell)]->label->text, "+10");
  }
  // The line runs through the middle of every letter passed.
  const LineRenderer& line = *g.cells[static_cast<size_t>(path.front())]->line;
  ASSERT_EQ(line.positionCount(), 4);
  for (size_t i = 0; i < 4; ++i) {
    // Line points are stored relative to the line's own transform and must be brought into world
    // space before comparing.
    const Vector2 drawn = line.transform().TransformPoint(line.positions[i]);
    const Vector2 centre = CentreOf(g, path[i]);
    EXPECT_NEAR(drawn.x, centre.x, 1e-3f) << i;
    EXPECT_NEAR(drawn.y, centre.y, 1e-3f) << i;
  }

  // Passing the word again, or its first letter only, counts for nothing.
  DragShipTo({0, -4.6f});
  RunFrames(2);
  FlyThrough(g, path);
  FlyThrough(g, {path.front()});
  EXPECT_EQ(manager().score - scoreBefore, 120);
  EXPECT_EQ(manager().equationSolved, solvedBefore + 1);
  EXPECT_EQ(line.positionCount(), 4);
  for (int cell : path)
    EXPECT_EQ(g.cells[static_cast<size_t>(cell)]->label->text, std::string(1, g.At(cell)));
}

TEST_F(LetterRowTest, AWrongBlockFailsTheWholeRowAndErasesTheLine) {
  Blocks& row = StillGridInView(4, "BOOK");
  const Grid g = GridOf(row);
  const std::vector<int> path = Paths(g, "BOOK").front();
  manager().score = 500;
  manager().scoreToShow = 500;
  const int solvedBefore = manager().equationSolved;
  // Two right letters first, so that there is a line to erase; their blocks count in the penalty
  // too, 16 times 10.
  FlyThrough(g, {path[0], path[1]});
  const LineRenderer& line = *g.cells[static_cast<size_t>(path[0])]->line;
  EXPECT_EQ(line.positionCount(), 2);

  FlyThrough(g, {Fillers(g, path).front()});
  EXPECT_EQ(manager().score, 500 - 160) << "all sixteen blocks at ten points";
  EXPECT_EQ(manager().equationSolved, solvedBefore);
  EXPECT_EQ(line.positionCount(), 0);
  for (lettreBlock* cell : g.cells) {
    EXPECT_EQ(cell->gameObject().tag, "Untagged");
    EXPECT_EQ(cell->label->text, "-10");
  }
  EXPECT_FALSE(manager().isLost) << "a failed word does not end the run";
}

// Solved or failed, a cleared block shows its points for five seconds and its burst for three.
TEST_F(LetterRowTest, ClearedBlocksGoAfterFiveSecondsAndTheirBurstsAfterThree) {
  for (const bool solve : {true, false}) {
    SCOPED_TRACE(solve ? "solved" : "failed");
    if (!solve) {  // a fresh run, the finger lifted
      Release(ScreenOf({0, -5.1f}));
      OpenGame();
      RunFrames(1);
    }
    Blocks& row = StillGridInView(4, "BOOK");
    const Grid g = GridOf(row);
    const std::vector<int> path = Paths(g, "BOOK").front();
    const std::vector<int> fillers = Fillers(g, path);
    FlyThrough(g, solve ? path : std::vector<int>{fillers.front()});
    // Taken after the flight's frames, so the clearing itself was slightly earlier; the checks
    // stand 0.1 s either side of each limit to absorb that.
    const double cleared = Time::time();
    // Held by Ref because the objects vanish during the test; a Ref to a destroyed object reads as
    // false.
    std::vector<Ref<GameObject>> blocks, bursts;
    for (int cell : solve ? fillers : Fillers(g, {}))
      blocks.emplace_back(g.cells[static_cast<size_t>(cell)]->gameObject());
    for (GameObject* root : row.scene().Roots())
      if (root->name == "Burst" && !root->isRemoving()) bursts.emplace_back(*root);
    ASSERT_EQ(bursts.size(), blocks.size()) << "a burst for each cleared block";
    const auto standing = [](const std::vector<Ref<GameObject>>& things) {
      return std::count_if(things.begin(), things.end(), [](const Ref<GameObject>& o) { return bool(o); });
    };
    // Turns a moment after clearing into the time still to run, so the four calls must go
    // forwards.
    const auto until = [&](double t) { RunSeconds(static_cast<float>(cleared + t - Time::time())); };
    until(2.9);
    EXPECT_EQ(standing(bursts), static_cast<long>(bursts.size()));
    until(3.1);
    EXPECT_EQ(standing(bursts), 0);
    until(4.9);
    EXPECT_EQ(standing(blocks), static_cast<long>(blocks.size()));
    until(5.1);
    EXPECT_EQ(standing(blocks), 0);
  }
}

TEST_F(LetterRowTest, AWordTooLongForItsGridStopsItsPathAndSaysSo) {
  // Nine different letters cannot climb a three by three grid without boxing themselves in.
  bool boxedIn = false;
  // Side 3 draws from the 3 and 4 letter lists, so some seeds pick EGG and fit; the search goes on
  // until one draws the long word and gets stuck.
  for (uint32_t seed = 1; seed <= 30 && !boxedIn; ++seed) {
    Random::InitState(seed);
    Blocks& row = MakeLetterGate(3, {"EGG", "ABCDEFGHI", "APPLE", "LETTER"});
    for (const auto& cell : row.lettreBlocksList) EXPECT_EQ(cell->gameObject().name.size(), 1u);
    boxedIn = WasLogged("Letter path boxed in: the word is too long for its grid");
    row.scene().Destroy(row.gameObject());
  }
  EXPECT_TRUE(boxedIn);
}

TEST_F(LetterRowTest, TheCycleDrawsALetterRowAtOrUnderTheBoundZeroToHundred) {
  PlaceShip({0, -4.6f});
  HoldGeneration();
  // A bound equal to the draw must give letters and one below it must not, which pins the
  // comparison as inclusive.
  for (int shift : {0, -1}) {
    // The conductor's next draw, seen beforehand: the cycle's colour comes first.
    Random::InitState(77);
    // Thrown away: it only moves the generator past the colour draw, so that r is the number the
    // cycle compares with the bound.
    Random::Range(0, static_cast<int>(manager().colors.size()));
    const int r = Random::Range(0, 101);
    // The same seed again makes the cycle repeat both draws.
    Random::InitState(77);
    manager().purcentageToSpawnLuckyBlock = static_cast<int16_t>(r + shift);
    manager().isBlockToSpawn = true;
    manager().StartRoutine(manager().GenerateAll());
    // No frame runs in between, so the routine must have made the row before its first wait.
    const Blocks& row = *manager().newBlock->GetComponent<Blocks>();
    EXPECT_EQ(row.lettreBlocksList.empty(), shift < 0) << "draw " << r << " against bound " << r + shift;
    manager().StopAllRoutines();
  }
}

TEST(WordLists, EveryWordHasItsListsLengthInCapitalsOrTheFileAndLineAreNamed) {
  for (size_t n = 3; n <= 6; ++n) {
    Paths::SetAssetsDir(SUMFALL_SOURCE_ASSETS_DIR);
    EXPECT_GT(ReadWordList("words" + std::to_string(n) + ".txt", n).size(), 40u);
  }
  const auto dir = std::filesystem::temp_directory_path() / "sumfall_word_lists";
  std::filesystem::create_directories(dir / "lists");
  Paths::SetAssetsDir(dir);
  for (const char* bad : {"BOOKS", "Book", "BO0K", "BO K"}) {
    std::ofstream(dir / "lists" / "words4.txt") << "# four letters\nTREE\n" << bad << "\n";
    try {
      ReadWordList("words4.txt", 4);
      ADD_FAILURE() << bad << " was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("words4.txt:3"), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
  // The assets folder is shared by the whole process, so the real one is put back for later tests.
  Paths::SetAssetsDir(SUMFALL_SOURCE_ASSETS_DIR);
}

}  // namespace
