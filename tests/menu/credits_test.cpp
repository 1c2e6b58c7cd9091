/*
 * Checks the shuffled credits text: names are set up on the list, ScrumbleList writes them to the
 * label, and Shown splits the label back into names. The tests cover the empty and single-name
 * cases, that no name is lost or repeated, and that the orders are evenly spread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "menu/SupportivePplList.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "support/game_fixture.h"

namespace {

// The credits panel's list and its label.
class CreditsTest : public EngineTest {
 protected:
  SupportivePplList* credits = nullptr;

  void Open(std::vector<std::string> names) {
    OpenScene([this, names](Scene& s) {
      GameObject& panel = s.CreateObject("Credits");
      credits = &panel.AddComponent<SupportivePplList>();
      credits->pplList = names;
      credits->displayedTxt = s.CreateObject("Names", &panel.transform()).AddComponent<Label>();
      // Filled beforehand, so the empty-list test proves that the label is cleared rather than
      // left blank from the start.
      credits->displayedTxt->text = "set up text";
    });
  }

  // The names shown, in order; every one is expected to end with a line break.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    const std::string& text = credits->displayedTxt->text;
    // For "Ada\nGrace\n" the breaks are at 3 and 9, so from goes 0, 4, 10 and stops at the text's
    // end.
    for (size_t from = 0, end; from < text.size(); from = end + 1) {
      end = text.find('\n', from);
      if (end == std::string::npos) {
        ADD_FAILURE() << "no line break after " << text.substr(from);
        break;
      }
      names.push_back(text.substr(from, end - from));
    }
    return names;
  }
};

TEST_F(CreditsTest, AnEmptyListLeavesTheLabelEmpty) {
  Open({});
  credits->ScrumbleList();
  EXPECT_EQ(credits->displayedTxt->text, "");
}

TEST_F(CreditsTest, OneNameIsShownWithItsLineBreak) {
  Open({"Ada"});
  credits->ScrumbleList();
  EXPECT_EQ(credits->displayedTxt->text, "Ada\n");
}

TEST_F(CreditsTest, EachOpeningListsEveryNameOnceInANewOrder) {
  const std::vector<std::string> names = {"Ada", "Grace", "Linus", "Margaret", "Dennis", "Barbara"};
  Open(names);
  credits->ScrumbleList();
  const std::vector<std::string> first = Shown();
  credits->ScrumbleList();
  const std::vector<std::string> second = Shown();
  // Six names have 720 orders, so an even shuffle would repeat one by chance only rarely.
  EXPECT_NE(first, second);
  for (std::vector<std::string> shown : {first, second}) {
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
  }
  EXPECT_EQ(credits->pplList, names) << "the list itself stays as set up";
}

TEST_F(CreditsTest, EveryOrderTurnsUpAboutEquallyOften) {
  Open({"A", "B", "C"});
  std::map<std::vector<std::string>, int> seen;
  constexpr int kOpenings = 600;
  for (int i = 0; i < kOpenings; ++i) {
    credits->ScrumbleList();
    ++seen[Shown()];
  }
  // Three names have 3! = 6 orders, about 100 openings each out of 600. The bounds allow counts
  // from 51 to 199, wide enough for chance but not for a lopsided shuffle.
  EXPECT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    EXPECT_GT(count, kOpenings / 6 / 2) << order[0] << order[1] << order[2];
    EXPECT_LT(count, kOpenings / 6 * 2) << order[0] << order[1] << order[2];
  }
}

}  // namespace
