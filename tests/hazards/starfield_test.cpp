/*
 * Checks the sky of stars and planets: when and where they come in, how stars pulse and drift, how
 * long both live, and how they are ordered and batched when drawn. Several tests take a snapshot
 * with Look, reduce it to Refs with Known, step frames and ask Newcomers what has appeared since;
 * a Ref that tests false means the object is gone. The shared Manager::isGameStarted and
 * Manager::speed steer the sky and outlive a scene, so a test that depends on their starting
 * values sets them before opening one. A scene with a starfield must be active before the helpers
 * are used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gates/Blocks.h"
#include "hazards/Star.h"
#include "hazards/planetObstacle.h"
#include "hazards/startGenerator.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/core/scenes.h"
#include "platform/sdl/draw_list.h"
#include "run/Manager.h"
#include "setup/Starfield.h"
#include "support/drawn_game_fixture.h"
#include "support/game_fixture.h"

namespace {

// Searches the active scene on each call, so no test keeps a generator from a closed scene.
// Throwing gives a readable test failure in place of a null dereference.
startGenerator& Generator() {
  startGenerator* g = SceneManager::GetActiveScene()->FindObjectOfType<startGenerator>();
  if (!g) throw std::runtime_error("no starfield in the active scene");
  return *g;
}

// Stars are found as descendants of the generator, which is why tests that make copies by hand
// parent them to it.
std::vector<Star*> Stars() { return Generator().gameObject().GetComponentsInChildren<Star>(); }

std::vector<planetObstacle*> Planets() {
  return Generator().gameObject().GetComponentsInChildren<planetObstacle>();
}

// The stars not among those seen before.
std::vector<Star*> Newcomers(const std::vector<Ref<Star>>& known) {
  std::vector<Star*> out;
  for (Star* s : Stars()) {
    if (std::find(known.begin(), known.end(), Ref<Star>(s)) == known.end()) out.push_back(s);
  }
  return out;
}

// The Ref can still be asked about a star that has been destroyed, and the position is a copy, so
// later drift can be measured against it.
struct Seen {
  Ref<Star> star;
  Vector2 position;
};

std::vector<Seen> Look() {
  std::vector<Seen> out;
  for (Star* s : Stars()) out.push_back({s, s->transform().position()});
  return out;
}

// Callers append newcomers to this list as they meet them, so that a star is counted on one frame
// only.
std::vector<Ref<Star>> Known(const std::vector<Seen>& seen) {
  std::vector<Ref<Star>> out;
  for (const Seen& s : seen) out.push_back(s.star);
  return out;
}

class StarfieldTest : public GameTest {
 protected:
  // A scene of the given name holding the starfield and whatever `extra` adds.
  Scene& OpenStarfieldScene(const std::string& name, std::function<void(Scene&)> extra = {}) {
    // The scene builder keeps its own copy of `extra`, but whatever `extra` captured by reference
    // must outlive the build. It runs after BuildStarfield, so it can find the generator and
    // change its settings before the first frame.
    SceneManager::Register(name, 0, [extra](Scene& s) {
      BuildStarfield(s);
      // An empty std::function throws when called, so the default has to be tested for.
      if (extra) extra(s);
    });
    return SceneManager::Open(name);
  }
};

TEST_F(StarfieldTest,
       WhileWaitingTenScatteredStarsPulseInPlaceOnceStartedTheyDriftMoreComeAndTheTenGoAtTenSeconds) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  const double scatteredAt = Time::time();
  const std::vector<Seen> scattered = Look();
  ASSERT_EQ(scattered.size(), 10u);
  std::vector<float> sizes;
  for (const Seen& s : scattered) {
    EXPECT_LE(std::abs(s.position.x), 3.0f);
    EXPECT_LE(std::abs(s.position.y), 3.0f);
    // localScaleXY is the star's full size, which the pulsing scale is compared with two seconds
    // later.
    sizes.push_back(s.star->localScaleXY);
    EXPECT_GE(s.star->localScaleXY, 0.02f);
    EXPECT_LE(s.star->localScaleXY, 0.1f);
  }

  RunSeconds(2);
  EXPECT_TRUE(Newcomers(Known(scattered)).empty()) << "no new star before the ship is placed";
  for (size_t i = 0; i < scattered.size(); ++i) {
    ASSERT_TRUE(scattered[i].star);
    EXPECT_EQ(scattered[i].star->transform().position(), scattered[i].position) << "in place";
    EXPECT_NE(scattered[i].star->transform().localScale().x, sizes[i]) << "and pulsing";
  }

  PlaceShip({0, -3});
  const float speed = Manager::speed;
  const std::vector<Seen> before = Look();
  std::vector<Ref<Star>> known = Known(before);
  std::vector<double> births;
  const float top = Generator().transform().position().y;
  // 180 frames at 60 Hz are 3 s, which at one star every 0.5 s gives six births.
  for (int frame = 0; frame < 180; ++frame) {
    RunFrames(1);
    for (Star* s : Newcomers(known)) {
      births.push_back(Time::time());
      known.emplace_back(s);
      EXPECT_NEAR(s->transform().position().y, top, 1e-5) << "new stars come in at the generator's height";
      EXPECT_LE(std::abs(s->transform().position().x), 3.0f);
    }
  }
  ASSERT_EQ(births.size(), 6u) << "three seconds, a star every half second";
  for (size_t i = 1; i < births.size(); ++i) EXPECT_NEAR(births[i] - births[i - 1], 0.5, kFrame);
  for (const Seen& s : before) {
    ASSERT_TRUE(s.star);
    const Vector2 now = s.star->transform().position();
    EXPECT_EQ(now.x, s.position.x);
    EXPECT_NEAR(s.position.y - now.y, speed * 3, 1e-3) << "down at the shared speed";
  }

  // The time left is worked out from the clock because placing the ship may have used frames of
  // its own. The checks then fall 0.1 s on either side of the ten seconds.
  RunSeconds(static_cast<float>(scatteredAt + 9.9 - Time::time()));
  for (const Seen& s : scattered) EXPECT_TRUE(s.star) << "alive at 9.9 s";
  RunSeconds(0.2f);
  for (const Seen& s : scattered) EXPECT_FALSE(s.star) << "gone at 10.1 s";
}

// A retry comes after a lost run, with the flag still raised and the speed at 0; its sky must
// still be that of a fresh start on the same seed, or a replayed run would not play the same.
TEST_F(StarfieldTest, ARetriedGameMakesTheSameSkyAsAFreshStart) {
  // Indexed by `retry`: 0 holds the fresh start, 1 the retry.
  std::vector<float> entries[2];
  for (const bool retry : {false, true}) {
    SCOPED_TRACE(retry ? "retry" : "fresh start");
    Manager::isGameStarted = retry;
    Manager::speed = retry ? 0 : 2.5f;
    // Seeded before the scene opens, so that the scattered stars draw from the same sequence as
    // the later ones.
    Random::InitState(5);
    OpenGame();
    RunFrames(1);
    HoldGeneration();
    EXPECT_FALSE(Manager::isGameStarted);
    std::vector<Ref<Star>> known = Known(Look());
    EXPECT_EQ(known.size(), 10u) << "no star at once while waiting";
    PlaceShip({0, -3});
    while (entries[retry].size() < 3) {
      RunFrames(1);
      for (Star* s : Newcomers(known)) {
        entries[retry].push_back(s->transform().position().x);
        known.emplace_back(s);
      }
    }
    Release(ScreenOf({0, -3.5f}));
    RunFrames(1);
    SceneManager::Close();
  }
  // Compared exactly: a single extra random draw in the retry would shift the positions that
  // follow it.
  EXPECT_EQ(entries[0], entries[1]);
}

TEST_F(StarfieldTest, AtSpeedZeroStarsStillDriftAndNewOnesAreGoneAtOnce) {
  OpenGame();
  RunFrames(1);
  HoldGeneration();
  PlaceShip({0, -3});
  // Set after the ship is placed, so the run has started and only the speed is that of a lost one.
  Manager::speed = 0;  // the ship was lost
  const std::vector<Seen> before = Look();
  RunSeconds(2);
  EXPECT_TRUE(Newcomers(Known(before)).empty()) << "made with a lifetime of 0 s";
  for (const Seen& s : before) {
    ASSERT_TRUE(s.star);
    // 3 units a second for 2 s is 6 units, although the shared speed is 0.
    EXPECT_NEAR(s.position.y - s.star->transform().position().y, 3 * 2, 1e-3) << "3 units a second";
  }
}

// The generator raises the shared flag anywhere but the game scene, and makes planets only in the
// menu.
TEST_F(StarfieldTest, TheSceneDecidesTheFlagAndThePlanets) {
  struct Case {
    const char* scene;
    bool raisesFlag;
    bool planets;
  };
  for (const Case c :
       {Case{"MainMenu", true, true}, Case{"MainGame", false, false}, Case{"Other", true, false}}) {
    SCOPED_TRACE(c.scene);
    // Lowered first, so a raised flag after opening can only come from the scene. It is read
    // before any frame has run.
    Manager::isGameStarted = false;
    OpenStarfieldScene(c.scene);
    EXPECT_EQ(Manager::isGameStarted, c.raisesFlag);
    // The scattered stars are already there when the scene opens; front() below relies on that.
    const std::vector<Seen> before = Look();
    RunFrames(1);
    EXPECT_EQ(Newcomers(Known(before)).size(), c.raisesFlag ? 1u : 0u) << "the first new star at once";
    RunSeconds(1);
    EXPECT_EQ(Planets().size(), c.planets ? 1u : 0u) << "the first on the first physics step";
    const Seen& first = before.front();
    // The comparison is true for a star that stayed put, which is expected just where the flag
    // stays down.
    EXPECT_EQ(first.star->transform().position() == first.position, !c.raisesFlag) << "drifting or not";
    SceneManager::Close();
  }
}

TEST_F(StarfieldTest, InTheMenuAStarAndAPlanetLive2Point5TimesTheSpeedInSeconds) {
  OpenStarfieldScene("MainMenu");
  RunFrames(2);
  ASSERT_EQ(Manager::speed, 2.5f);
  ASSERT_EQ(Planets().size(), 1u);
  // Two frames have run and the planet came on the first physics step, so the time noted next is
  // its birth to within a couple of frames, inside the 0.05 s margins below.
  const Ref<planetObstacle> planet(Planets().front());
  const double planetBorn = Time::time();
  const std::vector<Ref<Star>> known = Known(Look());
  while (Newcomers(known).empty()) RunFrames(1);
  const Ref<Star> star(Newcomers(known).front());
  const double starBorn = Time::time();
  // Runs to an absolute time and cannot go back, so the deadlines must be in rising order. The
  // star is born at least one frame after planetBorn, so the planet's 6.25 s (2.5 * 2.5) run out
  // first.
  const auto runUntil = [&](double when) {
    while (Time::time() < when) RunFrames(1);
  };
  runUntil(planetBorn + 6.2);
  EXPECT_TRUE(planet);
  runUntil(planetBorn + 6.3);
  EXPECT_FALSE(planet) << "6.25 s";
  runUntil(starBorn + 6.2);
  EXPECT_TRUE(star);
  runUntil(starBorn + 6.3);
  EXPECT_FALSE(star) << "6.25 s";
}

TEST_F(StarfieldTest, PlanetsComeInClearOfTheRightBoxOfARowOnScreen) {
  struct Case {
    bool row;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.row ? "with a row" : "without");
    OpenStarfieldScene("MainMenu", [&](Scene& s) {
      // Below the floor the wait does not shrink: a planet comes on nearly every physics step.
      s.FindObjectOfType<startGenerator>()->planetSpawnTimer = 0.02f;
      if (!c.row) return;
      GameObject& row = s.CreateObject("Row");
      row.tag = "blocks";
      // A right box at x = 0.5 keeps planets out of the band from -0.5 to 1.5, one unit to either
      // side.
      row.AddComponent<Blocks>().rightBoxPos = {0.5f, 1};
    });
    RunSeconds(4);
    const std::vector<planetObstacle*> planets = Planets();
    // The band is a third of the width from -3 to 3, so with more than 60 planets an empty band
    // cannot be put down to luck.
    ASSERT_GT(planets.size(), 60u);
    int nearTheBox = 0;
    // Both start at the opposite end of the range, so the first planet replaces them.
    float least = 3, most = -3;
    for (const planetObstacle* p : planets) {
      const float x = p->transform().position().x;
      EXPECT_LE(std::abs(x), 3.0f);
      if (x > -0.5f && x < 1.5f) ++nearTheBox;
      least = std::min(least, x);
      most = std::max(most, x);
    }
    if (c.row) {
      EXPECT_EQ(nearTheBox, 0);
    } else {
      EXPECT_GT(nearTheBox, 0);
    }
    // Planets must still reach both edges; pushing them all to one side of the box would fail
    // here.
    EXPECT_LT(least, -2.5f);
    EXPECT_GT(most, 2.5f);
    SceneManager::Close();
  }
}

// Each planet takes 0.05 s off the wait after it, until the wait is no longer above 2 s.
TEST_F(StarfieldTest, ThePlanetWaitShrinksDownToJustUnderTwoSeconds) {
  struct Case {
    float start, after;
  };
  // 7 and 2.02 are above 2 and lose 0.05, the latter ending below the limit at 1.97. Exactly 2 is
  // not above it and stays, as does 1.5.
  for (const Case c : {Case{7.0f, 6.95f}, Case{2.02f, 1.97f}, Case{2.0f, 2.0f}, Case{1.5f, 1.5f}}) {
    SCOPED_TRACE(c.start);
    OpenStarfieldScene("MainMenu",
                       [&](Scene& s) { s.FindObjectOfType<startGenerator>()->planetSpawnTimer = c.start; });
    RunFrames(2);
    ASSERT_EQ(Planets().size(), 1u);
    EXPECT_NEAR(Generator().planetSpawnTimer, c.after, 1e-5);
    const Ref<planetObstacle> first(Planets().front());
    const double born = Time::time();
    // Looks for a different planet and does not count them: at speed 2.5 a planet lives 6.25 s, so
    // in the 6.95 s case the first is gone before the second comes and the count would not exceed
    // one.
    const auto another = [&] {
      const auto planets = Planets();
      return std::any_of(planets.begin(), planets.end(),
                         [&](planetObstacle* p) { return !(Ref(p) == first); });
    };
    while (!another() && Time::time() - born < 10) RunFrames(1);
    EXPECT_GE(Time::time() - born, c.after);
    EXPECT_LT(Time::time() - born, c.after + 3 * kFrame) << "the next physics step after the wait";
    SceneManager::Close();
  }
}

// The pulse moves by the physics step length every frame, whatever the frame time and even in a
// pause, between the star's size and a fifth of it, shrinking first.
TEST_F(StarfieldTest, AStarOfScaleOneTenthPulsesBetweenItAndOneFiftieth) {
  struct Case {
    const char* what;
    float frameTime, timeScale;
  };
  for (const Case c : {Case{"60 Hz", kFrame, 1}, Case{"30 Hz", 2 * kFrame, 1}, Case{"paused", kFrame, 0}}) {
    SCOPED_TRACE(c.what);
    OpenGame();
    RunFrames(1);
    startGenerator& g = Generator();
    GameObject& copy = SceneManager::GetActiveScene()->Instantiate(g.star, {0, 0}, 0, &g.transform());
    // Must come before the first frame, since the star takes its full size from the scale it
    // starts with, as the localScaleXY check shows.
    copy.transform().SetLocalScale({0.1f, 0.1f});
    Time::SetTimeScale(c.timeScale);
    RunFrames(1, c.frameTime);
    const Star& star = *copy.GetComponent<Star>();
    EXPECT_FLOAT_EQ(star.localScaleXY, 0.1f);
    EXPECT_GE(star.reiszeSpeed, 0.01f);
    EXPECT_LE(star.reiszeSpeed, 0.05f);
    EXPECT_LT(copy.transform().localScale().x, 0.1f) << "shrinking first";

    float least = 1, most = 0, longestStep = 0;
    Vector2 last = copy.transform().localScale();
    // The first sample is already below 0.1, so `most` gets there only after a full round.
    // Measured over both axes, that is twice 0.08 * 1.414, about 0.226, which takes 22.6 s of
    // physics steps at the slowest rate of 0.01.
    for (int frame = 0; frame < 1500; ++frame) {
      RunFrames(1, c.frameTime);
      const Vector2 now = copy.transform().localScale();
      ASSERT_EQ(now.x, now.y);
      least = std::min(least, now.x);
      most = std::max(most, now.x);
      longestStep = std::max(longestStep, Distance(now, last));
      last = now;
    }
    // Both ends are met exactly, so a step that would overshoot is cut short there.
    EXPECT_FLOAT_EQ(least, 0.02f);
    EXPECT_FLOAT_EQ(most, 0.1f);
    // Steps cut short at an end are smaller, so the longest one shows the plain rate. It is a
    // distance over both axes, so each axis changes by about 0.707 of it.
    EXPECT_NEAR(longestStep, star.reiszeSpeed * Time::fixedDeltaTime(), 1e-7);
    EXPECT_EQ(copy.transform().position(), Vector2(0, 0)) << "no drift before the ship is placed";
    // The time scale is global and would leave later cases paused.
    Time::SetTimeScale(1);
    SceneManager::Close();
  }
}

// Rows, banners, the ship and the HUD are all drawn over the sky; the stars follow one another
// with nothing between them.
TEST_F(StarfieldTest, StarsAndPlanetsAreDrawnBehindEverythingElse) {
  Scene& scene = OpenGame();
  RunFrames(1);
  HoldGeneration();
  PlaceShip({0, -3});
  MakeGate(3);
  startGenerator& g = Generator();
  // The game scene makes no planets of its own, so one is added by hand.
  scene.Instantiate(g.planets.front(), {1, 0}, 0, &g.transform());
  RunFrames(30);

  std::vector<Drawable> drawn;
  CollectDrawables(scene, drawn);
  const Transform& sky = g.transform();
  int stars = 0, planets = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    const Component& c = *drawn[i].component;
    // Stars are children of the sky too, so they must be tested for before the planets.
    if (c.GetComponent<Star>()) {
      // The index equals the running count only while nothing else has come before: ten stars must
      // fill places 0 to 9, and the planet then has to be at 10.
      EXPECT_EQ(static_cast<int>(i), stars) << "a star after something else";
      ++stars;
    } else if (c.transform().IsChildOf(sky)) {
      EXPECT_EQ(static_cast<int>(i), stars + planets) << "a planet after the play";
      ++planets;
    }
  }
  EXPECT_GE(stars, 10);
  EXPECT_EQ(planets, 1);
  EXPECT_GT(drawn.size(), static_cast<size_t>(stars + planets) + 10) << "the play is drawn too";
}

class DrawnStarfieldTest : public DrawnGameTest {
 protected:
  // Stars of every tint and a spread of sizes, all in view, with a planet after every seventh.
  void AddStars(int count, bool planets) {
    startGenerator& g = Generator();
    Scene& scene = *SceneManager::GetActiveScene();
    for (int i = 0; i < count; ++i) {
      // Twenty stars run diagonally from (-2.5, -3) to (2.25, 2.7).
      const Vector2 at{-2.5f + 0.25f * static_cast<float>(i), -3.0f + 0.3f * static_cast<float>(i)};
      GameObject& copy = scene.Instantiate(g.star, at, 0, &g.transform());
      copy.GetComponent<SpriteRenderer>()->color = g.starColors[static_cast<size_t>(i) % g.starColors.size()];
      const float s = 0.02f + 0.02f * static_cast<float>(i % 5);
      copy.transform().SetLocalScale({s, s});
      // With 20 stars this holds for i = 6 and i = 13, giving two planets; with one star it gives
      // none.
      if (planets && i % 7 == 6) {
        const Template& planet = g.planets[static_cast<size_t>(i / 7) % g.planets.size()];
        scene.Instantiate(planet, {-at.x, at.y}, 0, &g.transform()).transform().SetLocalScale({0.3f, 0.3f});
      }
    }
  }
};

// However many stars there are, they go to the renderer together, planets or none among them.
TEST_F(DrawnStarfieldTest, TheWholeStarfieldIsOneSubmission) {
  for (const bool planets : {false, true}) {
    SCOPED_TRACE(planets ? "with planets" : "stars only");
    Scene& scene = OpenGame();
    // Clears the scattered stars, and the frame drawn next lets them go before the baseline is
    // taken.
    for (Star* s : Stars()) scene.Destroy(s->gameObject());
    Drawn(1);
    // The baseline already has one star, so the run and texture it needs are counted in. It has no
    // planet in either case, so equal counts later show that planets add no run or texture switch.
    AddStars(1, planets);
    Drawn(1);
    const FrameStats one = backend->lastFrameStats();
    AddStars(20, planets);
    Drawn(1);
    const FrameStats more = backend->lastFrameStats();
    // Taking the difference cancels the rest of the game's quads; 20 stars bring two planets,
    // hence 22.
    EXPECT_EQ(more.quads - one.quads, planets ? 20 + 2 : 20) << "every one is drawn";
    EXPECT_EQ(more.runs, one.runs);
    EXPECT_EQ(more.textureSwitches, one.textureSwitches);
    SceneManager::Close();
  }
}

}  // namespace
