// The layout vocabulary of the scene setups: stacks, an item beside another and grids place their
// items by their sizes; and the shop's trail grid takes its rows from the list of trails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "platform/os/paths.h"
#include "setup/Layout.h"
#include "setup/Scenes.h"
#include "support/game_fixture.h"
#include "support/lists_copy.h"

namespace {

using layout::Align;
using layout::Side;

// Compares the two coordinates apart, so a failure tells which axis is off, and allows for float
// rounding.
void ExpectAt(Vector2 got, Vector2 want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
}

// The two lists run in parallel: the item of sizes[i] must land with its middle at middles[i]. The
// width is that of the band the items are aligned across, and 0 serves where all are centred.
struct VStackCase {
  const char* name;
  float top, gap;
  Align align;
  float width;
  std::vector<Vector2> sizes;
  std::vector<Vector2> middles;
};

// With the top at 100 and a gap of 10, a 40 tall item has its middle at 100 - 20 = 80 and ends at
// 60. The next, 20 tall, starts at 50 and has its middle at 40. Across a band of 200, from -100 to
// 100, a 50 wide item at the start has its middle at -100 + 25 = -75.
TEST(VStackTest, PlacesEachItemUnderTheLastByItsHeightAndAlignsItAcross) {
  const VStackCase kCases[] = {
      {"one item hangs from the top", 100, 10, Align::Middle, 0, {{50, 40}}, {{0, 80}}},
      {"items a gap apart",
       100,
       10,
       Align::Middle,
       0,
       {{50, 40}, {80, 20}, {10, 60}},
       {{0, 80}, {0, 40}, {0, -10}}},
      {"no gap", 0, 0, Align::Middle, 0, {{10, 10}, {10, 30}}, {{0, -5}, {0, -25}}},
      {"left edges on the band's", 0, 5, Align::Start, 200, {{50, 20}, {100, 20}}, {{-75, -10}, {-50, -35}}},
      {"right edges on the band's", 0, 5, Align::End, 200, {{50, 20}, {100, 20}}, {{75, -10}, {50, -35}}},
      {"middles on the band's", 0, 5, Align::Middle, 200, {{50, 20}, {100, 20}}, {{0, -10}, {0, -35}}},
  };
  for (const VStackCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The stack remembers where the last item ended, so each case needs a new one and the items
    // must be placed in order.
    layout::VStack stack(c.top, c.gap, c.align, c.width);
    for (size_t i = 0; i < c.sizes.size(); ++i) ExpectAt(stack.Place(c.sizes[i]), c.middles[i]);
  }
}

// The first item spans 0 to -20 and the gap leads to -30. Skipping 40 gives -70, so the next item
// has its middle at -80; a second gap after the skipped room would put it at -90.
TEST(VStackTest, SkippedRoomHasNoGapAfterIt) {
  layout::VStack stack(0, 10);
  EXPECT_FLOAT_EQ(stack.Place(20), -10);
  stack.Skip(40);
  EXPECT_FLOAT_EQ(stack.Place(20), -80);
}

// Like the vertical case, but the band is a height: Start lines up the tops and End the bottoms.
struct HStackCase {
  const char* name;
  float gap;
  Align align;
  float height;
  std::vector<Vector2> sizes;
  std::vector<Vector2> middles;
};

// Widths 20, 40 and 60 with two gaps of 10 make a row of 140 that starts at -70, so the middles
// fall at -60, -20 and 40. In a band 100 tall the top is at 50, which puts a 20 tall item at 40
// and a 60 tall one at 20.
TEST(HStackTest, CentresTheRowAndAlignsEachItemUpAndDown) {
  const HStackCase kCases[] = {
      {"one item in the middle", 10, Align::Middle, 0, {{60, 20}}, {{0, 0}}},
      {"two of one width", 20, Align::Middle, 0, {{100, 10}, {100, 10}}, {{-60, 0}, {60, 0}}},
      {"widths of their own",
       10,
       Align::Middle,
       0,
       {{20, 10}, {40, 10}, {60, 10}},
       {{-60, 0}, {-20, 0}, {40, 0}}},
      {"tops on the band's", 0, Align::Start, 100, {{10, 20}, {10, 60}}, {{-5, 40}, {5, 20}}},
      {"bottoms on the band's", 0, Align::End, 100, {{10, 20}, {10, 60}}, {{-5, -40}, {5, -20}}},
      {"nothing to place", 10, Align::Middle, 0, {}, {}},
  };
  for (const HStackCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vector2> got = layout::HStack(c.sizes, c.gap, c.align, c.height);
    // Stops the test on a wrong count, since the loop below uses one index for both lists.
    ASSERT_EQ(got.size(), c.middles.size());
    for (size_t i = 0; i < got.size(); ++i) ExpectAt(got[i], c.middles[i]);
  }
}

// RowX works out one place without building the list, and the two ways must agree. Five items of
// 180 with gaps of 30 fill 1020, so the first middle is at -510 + 90 = -420 and each next one 210
// further on.
TEST(HStackTest, ItemsOfOneWidthFallWhereTheRowOfThemPutsThem) {
  const std::vector<Vector2> sizes(5, Vector2{180, 150});
  const std::vector<Vector2> row = layout::HStack(sizes, 30);
  for (int i = 0; i < 5; ++i)
    EXPECT_FLOAT_EQ(layout::RowX(i, 5, 180, 30), row[static_cast<size_t>(i)].x) << i;
}

// The alignment works across the chosen side: left and right edges for an item above or below, top
// and bottom edges for one to the left or right.
struct BesideCase {
  const char* name;
  Side side;
  Align align;
  Vector2 size;
  float gap;
  Vector2 middle;
};

TEST(BesideTest, PlacesAnItemAGapFromTheSiblingsEdgeAndLinesItUp) {
  // A sibling 200 wide and 100 tall, its middle at (10, 20): edges at x -90 and 110, y -30 and 70.
  const layout::Box sibling{{10, 20}, {200, 100}};
  // Below: the sibling's lower edge -30, less the gap 5 and half the height 20, gives -55. Above
  // with left edges lined up: -90 plus half of 300 gives x 60, and 70 plus half of 40 gives y 90.
  // A negative gap pulls the item over the sibling's edge.
  const BesideCase kCases[] = {
      {"below, middles lined up", Side::Below, Align::Middle, {100, 40}, 5, {10, -55}},
      {"above, middles lined up", Side::Above, Align::Middle, {100, 40}, 5, {10, 95}},
      {"right, middles lined up", Side::Right, Align::Middle, {60, 40}, 10, {150, 20}},
      {"left, middles lined up", Side::Left, Align::Middle, {60, 40}, 10, {-130, 20}},
      {"below, left edges lined up", Side::Below, Align::Start, {100, 40}, 0, {-40, -50}},
      {"below, right edges lined up", Side::Below, Align::End, {100, 40}, 0, {60, -50}},
      {"above, a wider item's left edge lined up", Side::Above, Align::Start, {300, 40}, 0, {60, 90}},
      {"right, top edges lined up", Side::Right, Align::Start, {60, 40}, 0, {140, 50}},
      {"left, bottom edges lined up", Side::Left, Align::End, {60, 40}, 0, {-120, -10}},
      {"a gap below nothing: overlapping", Side::Below, Align::Middle, {100, 40}, -10, {10, -40}},
  };
  for (const BesideCase& c : kCases) {
    SCOPED_TRACE(c.name);
    ExpectAt(layout::Beside(sibling, c.side, c.size, c.gap, c.align), c.middle);
  }
}

class BesideRectTest : public EngineTest {};

// The sibling's middle is at -430 and it is 180 tall, so its lower edge is at -520. The gap of 25
// and half of the new item's 60 bring the middle to -575.
TEST_F(BesideRectTest, ReadsTheSiblingFromItsRectangle) {
  Scene& scene = OpenScene();
  GameObject& parent = scene.CreateObject("Parent");
  parent.AddComponent<RectTransform>().sizeDelta = {1080, 1920};
  GameObject& sibling = scene.CreateObject("Sibling", &parent.transform());
  const RectTransform& rect =
      sibling.AddComponent<RectTransform>().Anchor(layout::kMiddle, {0, -430}, {600, 180});
  ExpectAt(layout::Beside(rect, Side::Below, {600, 60}, 25), {0, -575});
}

// The grid is given by its count of items, the most columns, the cell size, the gaps across and
// down, and the top edge. The last flag, when false, keeps a short row under the first columns
// instead of centring it.
struct GridCase {
  const char* name;
  layout::Grid grid;
  int columns, rows;
  std::vector<Vector2> middles;
};

// Five items in three columns need two rows. Cells of 100 with gaps of 10 stand 110 apart, so the
// full row is at -110, 0 and 110 and the two left over are centred at -55 and 55. The second row
// is 50 + 20 lower, at -95.
TEST(GridTest, TakesItsColumnsAndRowsFromHowManyItemsItHolds) {
  const GridCase kCases[] = {
      {"fewer items than a row", {2, 3, {100, 50}, {10, 20}, 0}, 2, 1, {{-55, -25}, {55, -25}}},
      {"a full row", {3, 3, {100, 50}, {10, 20}, 0}, 3, 1, {{-110, -25}, {0, -25}, {110, -25}}},
      {"a short second row in the middle",
       {5, 3, {100, 50}, {10, 20}, 0},
       3,
       2,
       {{-110, -25}, {0, -25}, {110, -25}, {-55, -95}, {55, -95}}},
      {"two full rows",
       {6, 3, {100, 50}, {10, 20}, 0},
       3,
       2,
       {{-110, -25}, {0, -25}, {110, -25}, {-110, -95}, {0, -95}, {110, -95}}},
      {"a short row under the first columns",
       {4, 3, {100, 50}, {10, 20}, 100, false},
       3,
       2,
       {{-110, 75}, {0, 75}, {110, 75}, {-110, 5}}},
      {"nothing", {0, 3, {100, 50}, {10, 20}, 0}, 0, 0, {}},
  };
  for (const GridCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.grid.Columns(), c.columns);
    EXPECT_EQ(c.grid.Rows(), c.rows);
    // Runs over the expected places, so the grid that holds nothing is never asked for one.
    for (size_t i = 0; i < c.middles.size(); ++i) ExpectAt(c.grid.At(static_cast<int>(i)), c.middles[i]);
  }
}

namespace fs = std::filesystem;

// The real menu, built from a copy of the lists with one more trail in the shop than it ships with.
class TrailGridTest : public EngineTest {
 protected:
  // The line has to be in the copy, and the assets directory has to point there, before the test
  // opens the menu. The stream is a temporary that closes at the end of its statement, so the line
  // is written out by then.
  void SetUp() override {
    EngineTest::SetUp();
    copy_ = CopyOfTheLists("sumfall-trails");
    std::ofstream(copy_ / "lists" / "shop.txt", std::ios::app)
        << "trail | skin5 | Nova | 900 | coins | trail2 | FFFFFFD9 | wide\n";
    Paths::SetAssetsDir(copy_);
    RegisterScenes();
  }
  // The engine is taken down first, and only then is the directory it was reading from removed.
  void TearDown() override {
    EngineTest::TearDown();
    fs::remove_all(copy_);
  }
  fs::path copy_;
};

TEST_F(TrailGridTest, SixTrailsFillTwoFullRowsOfThreeInsideTheShopsSheet) {
  Scene& scene = SceneManager::Open(kMainMenu);
  RunFrames(1);
  Transform* shop = scene.Find("Canvas")->transform().Find("Shop");
  ASSERT_NE(shop, nullptr);
  const Transform* trails = shop->Find("Trails");
  ASSERT_NE(trails, nullptr);
  // Gathered in the order of the children, so cards 0 to 2 are taken as the upper row and 3 to 5
  // as the lower one.
  std::vector<const RectTransform*> cards;
  for (const Transform* child : trails->children())
    cards.push_back(child->gameObject().GetComponent<RectTransform>());
  ASSERT_EQ(cards.size(), 6u);
  const auto at = [&](size_t i) { return cards[i]->anchoredPosition(); };
  // Each lower card shares its x with the card above and lies more than a card's height below it,
  // so the rows cannot overlap. The last check keeps the lower row level.
  for (size_t column = 0; column < 3; ++column) {
    SCOPED_TRACE(column);
    EXPECT_FLOAT_EQ(at(column + 3).x, at(column).x);
    EXPECT_LT(at(column + 3).y, at(column).y - cards[column]->sizeDelta.y);
    EXPECT_FLOAT_EQ(at(column + 3).y, at(3).y);
  }
  // Side by side without touching, and all on the sheet behind them.
  const RectTransform& sheet = *shop->Find("Back")->gameObject().GetComponent<RectTransform>();
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    const Vector2 half = cards[i]->sizeDelta * 0.5f;
    EXPECT_GE(at(i).x - half.x, sheet.anchoredPosition().x - sheet.sizeDelta.x / 2);
    EXPECT_LE(at(i).x + half.x, sheet.anchoredPosition().x + sheet.sizeDelta.x / 2);
    // The first card of a row has no neighbour on its left: card 3 follows card 2 in the list but
    // stands a row lower.
    if (i % 3 != 0) {
      EXPECT_GT(at(i).x - half.x, at(i - 1).x + half.x);
    }
  }
}

}  // namespace
