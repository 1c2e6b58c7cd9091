// The run that passes the best score it set out to beat: "New best!" in flight and on the summary.
#include <gtest/gtest.h>

#include <algorithm>

#include "bot/ScreenView.h"
#include "gates/Blocks.h"
#include "gates/Box.h"
#include "platform/core/game_object.h"
#include "platform/core/physics.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "run/NewBestMoment.h"
#include "support/game_fixture.h"

namespace {

class NewBestTest : public GameTest {
 protected:
  void Open(int bestBefore) {
    if (bestBefore > 0) PlayerPrefs::SetInt(Keys::BEST_SCORE, bestBefore);
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    HoldDistanceScore();
    PlaceShip({0, -3});
    GameObject* holder = SceneManager::GetActiveScene()->Find("NewBestMoment");
    ASSERT_NE(holder, nullptr);
    words = holder->GetComponent<NewBestMoment>()->label;
  }
  // Through the right or a wrong box of a fresh row held still.
  void FlyInto(bool right) {
    for (GameObject* old : SceneManager::GetActiveScene()->FindGameObjectsWithTag("blocks"))
      SceneManager::GetActiveScene()->Destroy(*old);
    DragShipTo({0, -3});
    RunFrames(1);
    Manager::speed = 2.6f;
    GameObject& row = MakeGate(2);
    RunFrames(2);
    Blocks& blocks = *row.GetComponent<Blocks>();
    const int right_ = manager().indiceOfRightColor;
    Box& box = *blocks.blocks[static_cast<size_t>(right ? right_ : (right_ + 1) % 2)];
    row.GetComponent<Rigidbody2D>()->SetEnabled(false);
    Manager::speed = 0;
    DragShipTo(box.transform().position());
    RunFrames(3);
  }
  bool WordsShow() const {
    return words && words->gameObject().activeInHierarchy() && words->color.a > 0.05f;
  }
  // How many of the next frames show the words.
  int FramesShown(float seconds) {
    int shown = 0;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      RunFrames(1);
      if (WordsShow()) ++shown;
    }
    return shown;
  }
  Ref<Label> words;
};

TEST_F(NewBestTest, OnlyARunThatBeatsABestThereWasShowsNewBestOnceInFlightAndOnItsSummary) {
  struct Case {
    const char* name;
    int bestBefore;
    bool newBest;
  };
  for (const Case c :
       {Case{"a first run, with no best to beat", 0, false}, Case{"a best of 5 beaten", 5, true},
        Case{"a best of 100000 not reached", 100000, false}}) {
    SCOPED_TRACE(c.name);
    Release(ScreenOf({0, -3.5f}));
    Open(c.bestBefore);
    ASSERT_EQ(FramesShown(1), 0) << "before the gate";
    FlyInto(true);
    ASSERT_GT(manager().scoreToShow, 5);
    ASSERT_EQ(manager().equationSolved, 1);
    const int shown = FramesShown(NewBestMoment::kAfter + NewBestMoment::kShowFor + 0.5f);
    if (c.newBest) {
      // Shown for about two seconds, after the line counting down to the best has faded.
      EXPECT_GE(shown, static_cast<int>((NewBestMoment::kShowFor - 0.5f) * 60));
      EXPECT_LE(shown, static_cast<int>(NewBestMoment::kShowFor * 60) + 1);
    } else {
      EXPECT_EQ(shown, 0);
    }
    EXPECT_EQ(FramesShown(1), 0) << "once a run";
    manager().hasSecondChance = false;
    FlyInto(false);
    RunFrames(3);
    ASSERT_TRUE(manager().isRunOver);
    EXPECT_FALSE(WordsShow()) << "not over the summary";
    EXPECT_EQ(manager().newBestMark->activeInHierarchy(), c.newBest) << "on the summary";
  }
}

// The words stand in the HUD's band, which hides what passes under it: a banner going by under
// them cuts the moment short by nothing, and the words cover nothing a player needs.
TEST_F(NewBestTest, TheWordsStandInTheHudsBandAndShowWhileABannerPassesUnderIt) {
  Open(5);
  FlyInto(true);
  RunFrames(static_cast<int>((NewBestMoment::kAfter + 0.3f) * 60));
  ASSERT_TRUE(WordsShow());
  const ScreenView view = ScreenView::Read(*SceneManager::GetActiveScene());
  ASSERT_TRUE(view.hudBand);
  const auto seen = std::find_if(view.labels.begin(), view.labels.end(),
                                 [](const ScreenView::Text& t) { return t.text == "New best!"; });
  ASSERT_NE(seen, view.labels.end());
  const Rect& band = *view.hudBand;
  EXPECT_GE(seen->rect.y, band.y);
  EXPECT_LE(seen->rect.y + seen->rect.height, band.y + band.height) << "below the band, over the play area";

  GameObject& row = MakeGate(2);
  RunFrames(1);
  GameObject& banner = *manager().newEqBlock;
  row.GetComponent<Rigidbody2D>()->SetEnabled(false);
  banner.GetComponent<Rigidbody2D>()->SetEnabled(false);
  banner.transform().SetPosition(words->transform().position());
  RunFrames(1);
  EXPECT_TRUE(WordsShow()) << "hidden by a banner the band hides";
}

}  // namespace
