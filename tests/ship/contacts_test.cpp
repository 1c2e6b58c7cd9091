/*
 * Brings a ship into contact with boxes, hazards, bosses, coins and unknown tags in the game
 * scene, and checks what each contact does to the counts, the ship, the effects and the sounds.
 * The fixture opens a run and holds generation and the distance score, so neither mixes with the
 * results of a contact. Rows of boxes go through one helper that clears the old row, makes a new
 * one, stops it and drags the ship onto a box. Other things are made right on the ship. Frames
 * have to run after each of these steps before the result can be read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/audio.h"
#include "platform/core/draw.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/scenes.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "services/SocialNetworkingSharingManager.h"
#include "ship/Player.h"
#include "ship/Touch.h"
#include "support/game_fixture.h"

namespace {

class ContactsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    HoldDistanceScore();
  }
  // Holds the ship on the right or a wrong box of a fresh row until the contact has been judged.
  Ref<Box> FlyInto(int boxes, bool right) {
    // Away from the last row, which goes, before the next one comes.
    if (ship()) DragShipTo({0, -3});
    // Old rows go first and a frame passes, so the ship cannot touch a box of the last row while
    // the next one is being laid out.
    for (GameObject* old : SceneManager::GetActiveScene()->FindGameObjectsWithTag("blocks")) {
      SceneManager::GetActiveScene()->Destroy(*old);
    }
    RunFrames(1);
    // At 2.6 the row has 7.8 s to live, far more than the frames run here. The speed drops to 0
    // only once the row is made, as a row made at 0 would have no time at all.
    Manager::speed = 2.6f;  // a row lives speed x 3 s
    GameObject& row = MakeGate(boxes);
    RunFrames(2);  // laid out and placed in the physics world
    Blocks& blocks = *row.GetComponent<Blocks>();
    const int rightIndex = manager().indiceOfRightColor;
    // The wrong box is the one after the right one, wrapping at the end: with 3 boxes and the
    // right one at 2, it is box 0. This needs at least two boxes.
    const int index = right ? rightIndex : (rightIndex + 1) % boxes;
    Box& box = *blocks.blocks[static_cast<size_t>(index)];
    // A ship already flying is kept, so a shield or a boost set by the test lasts from one row to
    // the next.
    if (!ship()) PlaceShip({0, -3});
    row.GetComponent<Rigidbody2D>()->SetEnabled(false);  // hold the row still for the test
    Manager::speed = 0;
    DragShipTo(box.transform().position());
    // Taken before the frames run, because a crash clears the field. The Ref then turns false,
    // where a plain reference would be left dangling.
    const Ref<Box> passed(box);
    RunFrames(3);
    return passed;
  }
  // Needs a living ship: ship() gives null once it is lost.
  Player& player() { return *ship()->GetComponent<Player>(); }

  // What an effect looks like, read from a copy of it made out of sight and removed at once.
  struct Look {
    std::string picture;
    Vector2 size;
  };
  // The look is copied out before the probe is destroyed, and the frame after that clears the
  // probe away, so a later search does not count it.
  Look LookOf(const Template& effect) {
    Scene& scene = *SceneManager::GetActiveScene();
    GameObject& probe = scene.Instantiate(effect, {0, 100}, 0, nullptr);
    const SpriteRenderer& sprite = *probe.GetComponent<SpriteRenderer>();
    Look look{sprite.sprite.name, sprite.size};
    scene.Destroy(probe);
    RunFrames(1);
    return look;
  }
  // The loose effects (not under another object) that look like `look`.
  static std::vector<GameObject*> EffectsLike(const Look& look) {
    std::vector<GameObject*> found;
    for (GameObject* o : SceneManager::GetActiveScene()->Roots()) {
      const SpriteRenderer* sprite = o->GetComponent<SpriteRenderer>();
      // A made effect is matched by picture and size together; other roots may have no sprite at
      // all, so that is checked first.
      if (sprite && sprite->sprite.name == look.picture && sprite->size == look.size) found.push_back(o);
    }
    return found;
  }
};

TEST_F(ContactsTest, TheRightBoxSolvesTheGateAndClearsTheRest) {
  PlaceShip({0, -3});
  // Read before the flight, while no star has been made by a contact yet.
  const Look star = LookOf(player().starEffect);
  const Ref<Box> passed = FlyInto(3, true);
  ASSERT_TRUE(passed);
  Box& box = *passed;
  Manager& m = manager();
  EXPECT_EQ(m.equationSolved, 1);
  EXPECT_EQ(m.minValue, 1) << "the operands slid up";
  EXPECT_EQ(m.score, 20) << "two other boxes, 10 each, at level 1";
  EXPECT_FALSE(box.GetComponent<BoxCollider2D>()->enabled()) << "the passed box reacts no more";
  EXPECT_EQ(box.GetComponent<Animator>()->currentState(), "CorrectSolution");
  EXPECT_EQ(player().numberTaken, m.rightAnswer);
  EXPECT_FALSE(m.isLost);

  // The ship's star flashes where the ship passed; the other boxes burst with their own effect.
  const std::vector<GameObject*> stars = EffectsLike(star);
  ASSERT_EQ(stars.size(), 1u);
  const Vector2 at = stars[0]->transform().position(), shipAt = ship()->transform().position();
  EXPECT_NEAR(at.x, shipAt.x, 1e-3);
  EXPECT_NEAR(at.y, shipAt.y, 1e-3);
  const Ref<GameObject> flash(*stars[0]);
  // The two waits enclose the star's life of 1 s: still there after 0.9 s and gone by 1.1 s. The
  // margin takes up the frames already run since the contact.
  RunSeconds(0.9f);
  EXPECT_TRUE(flash);
  RunSeconds(0.2f);
  EXPECT_FALSE(flash) << "the star is removed after 1 s";
}

TEST_F(ContactsTest, AWrongBoxLosesTheShipAndRemembersTheNumber) {
  const Ref<Box> passed = FlyInto(2, false);
  Manager& m = manager();
  EXPECT_TRUE(m.isLost);
  EXPECT_TRUE(m.isDeathToEquation);
  EXPECT_NE(m.socialNetworkManager->theWrongNumberIWentThrough, m.rightAnswer);
  EXPECT_GT(m.socialNetworkManager->theWrongNumberIWentThrough, m.rightAnswer) << "wrong numbers are larger";
  EXPECT_FALSE(passed) << "the field is cleared once the crash picture is taken";
  EXPECT_EQ(ship(), nullptr) << "the ship is removed";
  EXPECT_EQ(m.equationSolved, 0);
}

// One ship flies through all four rows, so the counts carry over. The shielded pass through the
// right box brings the count to 1, and it must still be 1 after the boosted pass through another
// right box.
TEST_F(ContactsTest, AShieldPassesWrongBoxesButStillSolvesAndABoostJudgesNothing) {
  PlaceShip({0, -3});
  player().isShielded = true;
  FlyInto(2, false);
  EXPECT_FALSE(manager().isLost);
  FlyInto(2, true);
  EXPECT_EQ(manager().equationSolved, 1);

  // The shield is taken off first, so that the boost alone has to explain why the wrong box does
  // no harm.
  player().isShielded = false;
  player().isBoosted = true;
  FlyInto(2, false);
  FlyInto(2, true);
  EXPECT_FALSE(manager().isLost);
  EXPECT_EQ(manager().equationSolved, 1) << "a boosted ship judges no box";
}

TEST_F(ContactsTest, HazardsKillWhileTheContactLastsBossesOnlyWhenItBegins) {
  PlaceShip({0, -3});
  player().isShielded = true;
  // Both contacts begin under the shield. The boss is judged only at that moment, so when the
  // shield ends it is the Killable, judged while it lasts, that takes the ship.
  MakeThing("Boss1", {0, -3}, 1.5f);
  MakeThing("Killable", {0, -3}, 0.5f);
  RunFrames(3);
  EXPECT_FALSE(manager().isLost) << "shielded";
  player().isShielded = false;  // the shield ends inside both
  RunFrames(2);
  EXPECT_TRUE(manager().isLost) << "the lasting hazard takes the ship at the next step";
}

// The counterpart of the test before: with only a boss in contact, half a second without the
// shield changes nothing.
TEST_F(ContactsTest, ABossThatStaysInContactIsHarmlessOnceTheShieldEnds) {
  PlaceShip({0, -3});
  player().isShielded = true;
  MakeThing("Boss2", {0, -3}, 1.5f);
  RunFrames(3);
  player().isShielded = false;
  RunSeconds(0.5f);
  EXPECT_FALSE(manager().isLost);
}

TEST_F(ContactsTest, ACoinIsCountedShownAndRemoved) {
  PlaceShip({0, -3});
  Touch& touch = *SceneManager::GetActiveScene()->FindObjectOfType<Touch>();
  // The lifetime count need not start at 0, so it is compared with its value before the coin; the
  // run's own count is expected to be exactly 1.
  const int lifetime = manager().totCoinsCollectedSinceYourFirstPlay;
  Ref<GameObject> coin(MakeThing("Coin", {0, -3}, 0.4f));
  RunFrames(2);
  EXPECT_FALSE(coin);
  EXPECT_EQ(manager().coinsAmount, 1);
  EXPECT_EQ(manager().totCoinsCollectedSinceYourFirstPlay, lifetime + 1);
  EXPECT_EQ(touch.coinsAmountText->text, "1");
  Transform* effect = ship()->transform().Find("Burst");
  ASSERT_NE(effect, nullptr) << "the pickup effect sits under the ship";
  Ref<GameObject> sparkle(effect->gameObject());
  // The effect lasts about 3 s: it is still there after 2.9 s and gone by 3.1 s.
  RunSeconds(2.9f);
  EXPECT_TRUE(sparkle);
  RunSeconds(0.2f);
  EXPECT_FALSE(sparkle);
}

// One more than INT_MAX would overflow a signed int, which is undefined behaviour in C++, so both
// counts have to stop at the top.
TEST_F(ContactsTest, ACoinAtTheTopOfTheCountsLeavesThemThere) {
  PlaceShip({0, -3});
  manager().coinsAmount = INT_MAX;
  manager().totCoinsCollectedSinceYourFirstPlay = INT_MAX;
  MakeThing("Coin", {0, -3}, 0.4f);
  RunFrames(2);
  EXPECT_EQ(manager().coinsAmount, INT_MAX);
  EXPECT_EQ(manager().totCoinsCollectedSinceYourFirstPlay, INT_MAX);
}

TEST_F(ContactsTest, SoundEffectsPlayOnlyWithTheirSettingOn) {
  struct Case {
    int saved;  // the stored setting
    std::vector<std::string> played;
  };
  const Case cases[] = {
      {1, {"coin", "collect", "explosion"}},  // a coin, a right answer, a wrong one
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // The setting is stored before the game is opened, and the assertion below makes sure that the
    // new run has taken it up.
    PlayerPrefs::SetInt(Keys::SFX, c.saved);
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    ASSERT_EQ(UIManager::isSfxOn, c.saved == 1);
    PlaceShip({0, -3});
    // Takes what has sounded so far and drops it, so the list compared at the end starts with the
    // coin.
    Audio::TakePlayed();  // the music
    MakeThing("Coin", {0, -3}, 0.4f);
    RunFrames(2);
    // The right box comes before the wrong one because the wrong one ends the run, and the
    // expected list is compared in this order.
    FlyInto(3, true);
    FlyInto(2, false);
    ASSERT_TRUE(manager().isLost);
    EXPECT_EQ(Audio::TakePlayed(), c.played);
    Release(ScreenOf({0, -3}));  // the finger leaves before the next run
    RunFrames(1);
  }
}

TEST_F(ContactsTest, UnknownTagsAreIgnored) {
  PlaceShip({0, -3});
  MakeThing("Planet", {0, -3}, 1.0f);
  MakeThing("blocks", {0, -3}, 1.0f);
  // The contact goes on for 0.3 s, so neither its beginning nor its lasting may harm the ship.
  RunSeconds(0.3f);
  EXPECT_FALSE(manager().isLost);
}

}  // namespace
