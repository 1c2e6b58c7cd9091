/*
 * Exercises the animator: states that play tracks and events over time, follow on to a next state,
 * react to flags, and ease or start from the present value. Most tests build a small object tree,
 * add states, run a frame, call Play and compare the object after a stretch of simulated time. The
 * later tests cover how a track finds its target: paths are resolved when the build around them is
 * over, or at once outside a build, and a path without a target throws. Checks in mid-movement
 * allow a small tolerance because time advances in whole frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/anim.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "support/game_fixture.h"

namespace {

using AnimTest = EngineTest;

// Plain pointers into the scene, which owns the objects; they are good only while that scene is
// open.
struct Panel {
  GameObject* root;
  Label* label;
  Animator* anim;
};

// Show fades the text in over a second and leads on to Idle, which loops a swell in size. Hide
// switches the panel off at its end and is entered when the flag "closed" turns true. The text is
// made before the states, because outside a scene build their paths have to lead somewhere
// already.
Panel MakePanel(Scene& scene) {
  GameObject& root = scene.CreateObject("Panel");
  GameObject& text = scene.CreateObject("Text", &root.transform());
  Label& label = text.AddComponent<Label>();
  Animator& anim = root.AddComponent<Animator>();
  anim.AddState({"Show", 1.0f, false, "Idle", {{"Text", AnimProperty::Alpha, {{0, 0}, {1, 1}}}}, {}});
  // The empty path means the animator's own object. With looping on, the scale goes from 1 to 1.2
  // and back every two seconds.
  anim.AddState({"Idle", 2.0f, true, {}, {{"", AnimProperty::Scale, {{0, 1}, {1, 1.2f}, {2, 1}}}}, {}});
  anim.AddState({"Hide", 0.5f, false, {}, {{"", AnimProperty::Active, {{0, 1}, {0.5f, 0}}}}, {}});
  anim.AddTransition({"closed", true, "Hide"});
  return {&root, &label, &anim};
}

TEST_F(AnimTest, StatesPlayTheirClipsInGameTimeAndMoveOn) {
  Panel p = MakePanel(OpenScene());
  RunFrames(1);
  p.anim->Play("Show");
  EXPECT_FLOAT_EQ(p.label->color.a, 0) << "playing a state applies its first frame at once";
  RunSeconds(0.5f);
  EXPECT_NEAR(p.label->color.a, 0.5f, 0.03f);
  // Now 1.1 seconds in: Show has ended on its last key and Idle has been running for about 0.1
  // seconds.
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(p.label->color.a, 1);
  EXPECT_EQ(p.anim->currentState(), "Idle");
  // About 1.1 seconds into Idle, just past the peak of 1.2 and so still well above 1.1.
  RunSeconds(1.0f);
  EXPECT_GT(p.root->transform().localScale().x, 1.1f);
}

TEST_F(AnimTest, PausedGameTimeHoldsAnimatorsUnlessTheyRunOnRealTime) {
  Panel p = MakePanel(OpenScene());
  RunFrames(1);
  Time::SetTimeScale(0);
  p.anim->Play("Show");
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(p.label->color.a, 0);
  // Switched over in the middle of playing: the state goes on from where it was held, so half a
  // second gives 0.5. The half second spent paused is not made up.
  p.anim->unscaledTime = true;
  RunSeconds(0.5f);
  EXPECT_NEAR(p.label->color.a, 0.5f, 0.03f);
}

TEST_F(AnimTest, FlagsTriggerTransitionsAndUnknownStatesAreLogged) {
  Panel p = MakePanel(OpenScene());
  RunFrames(1);
  // The transition is taken inside the call; no frame is run before the state is checked.
  p.anim->SetBool("closed", true);
  EXPECT_TRUE(p.anim->GetBool("closed"));
  EXPECT_EQ(p.anim->currentState(), "Hide");
  RunSeconds(0.6f);
  EXPECT_FALSE(p.root->activeSelf());

  // Asking for an unknown state is no error for the caller: it leaves a line in the log and the
  // current state stays.
  p.anim->Play("Nope");
  EXPECT_TRUE(WasLogged("Animator on Panel has no state Nope"));
  EXPECT_EQ(p.anim->currentState(), "Hide");
}

TEST_F(AnimTest, EventsFireOnceAtTheirTime) {
  Scene& scene = OpenScene();
  Animator& anim = scene.CreateObject("A").AddComponent<Animator>();
  int fired = 0;
  anim.AddState({"Pop", 1.0f, false, {}, {}, {{0.5f, [&] { ++fired; }}}});
  RunFrames(1);
  anim.Play("Pop");
  RunSeconds(0.4f);
  EXPECT_EQ(fired, 0);
  // Runs past the end of the state at 1.0, so an event fired again on finishing would be counted.
  RunSeconds(1.0f);
  EXPECT_EQ(fired, 1);
}

}  // namespace

namespace {

// Eased tracks keep their keys exactly and only change the pace between them.
TEST(EaseTest, CurvesStartAndEndOnTheKeysAndDifferInBetween) {
  for (Ease e : {Ease::Linear, Ease::OutCubic, Ease::InCubic, Ease::InOutCubic, Ease::OutBack}) {
    EXPECT_FLOAT_EQ(Eased(e, 0), 0);
    // A tolerance, as a curve's arithmetic may miss 1 by a rounding error.
    EXPECT_NEAR(Eased(e, 1), 1, 1e-6f);
  }
  EXPECT_FLOAT_EQ(Eased(Ease::Linear, 0.25f), 0.25f);
  // With a cubic, settling gives 1 - 0.75^3, about 0.58, and setting off slowly gives 0.25^3,
  // about 0.016.
  EXPECT_GT(Eased(Ease::OutCubic, 0.25f), 0.5f) << "settling in: most of the way early";
  EXPECT_LT(Eased(Ease::InCubic, 0.25f), 0.05f);
  EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_GT(Eased(Ease::OutBack, 0.8f), 1) << "overshoots before it settles";
}

TEST_F(AnimTest, AnEasedTrackMovesAtItsCurve) {
  Scene& scene = OpenScene();
  GameObject& o = scene.CreateObject("Panel");
  Animator& anim = o.AddComponent<Animator>();
  anim.AddState(
      {"Slide", 1.0f, false, {}, {{"", AnimProperty::PositionX, {{0, 0}, {1, 100}}, Ease::OutCubic}}, {}});
  RunFrames(1);
  anim.Play("Slide");
  RunSeconds(0.25f);
  // Expected near 58; a track that ignored its curve would be at 25.
  EXPECT_NEAR(o.transform().localPosition().x, 100 * Eased(Ease::OutCubic, 0.25f), 2);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, 100);
}

}  // namespace

// A track that sets off from where its object stands: played from rest, from its own end, or
// halfway through the way back, it moves on from there, never from its first key.
TEST_F(AnimTest, ATrackFromTheCurrentValueSetsOffFromWhereTheObjectStands) {
  Scene& scene = OpenScene();
  GameObject& o = scene.CreateObject("Ship");
  Animator& anim = o.AddComponent<Animator>();
  // Up has the keys 0 to 100 and Down 100 to 0. The last argument, true, makes a track start from
  // the present value in place of its first key.
  for (const auto& [name, to] : {std::pair{"Up", 100.0f}, std::pair{"Down", 0.0f}}) {
    anim.AddState({name,
                   1.0f,
                   false,
                   {},
                   {{"", AnimProperty::PositionY, {{0, 100 - to}, {1, to}}, Ease::Linear, true},
                    {"", AnimProperty::Scale, {{0, 1}, {1, 2}}, Ease::Linear, true}},
                   {}});
  }
  RunFrames(1);
  // A place that is neither key of either state, so a jump to a first key would show.
  o.transform().SetLocalPosition({0, 40});
  o.transform().SetLocalScale({1.5f, 1.5f});
  anim.Play("Up");
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 40);
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5f);
  RunSeconds(0.5f);
  // Halfway from 40 to 100 is 70; starting from the key at 0 would give 50.
  EXPECT_NEAR(o.transform().localPosition().y, 70, 2);
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 100);

  // From its own end the track runs from 100 to 100, so it has to stand still rather than replay
  // the way up.
  anim.Play("Up");
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 100) << "already there: it stays";
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, 100);

  anim.Play("Down");
  RunSeconds(0.5f);
  const float halfway = o.transform().localPosition().y;
  EXPECT_NEAR(halfway, 50, 2);
  // Up begins while Down is halfway, near 50, and has to take that height as its start.
  anim.Play("Up");
  EXPECT_FLOAT_EQ(o.transform().localPosition().y, halfway) << "turned back without a jump";
}

namespace {

// An object with a title on a card under it, and an animator whose state Show fades what `path` names.
Animator& FadingCard(Scene& scene, const std::string& name, const std::string& path) {
  GameObject& o = scene.CreateObject(name);
  GameObject& card = scene.CreateObject("Card", &o.transform());
  scene.CreateObject("Title", &card.transform()).AddComponent<Label>();
  Animator& anim = o.AddComponent<Animator>();
  anim.AddState({"Show", 1.0f, false, {}, {{path, AnimProperty::Alpha, {{0, 0}, {1, 1}}}}, {}});
  return anim;
}

// There is no child called Face under the object, only Card, so making this template has to fail.
Template Gate() {
  return {"Gate", [](Scene& s) -> GameObject& { return FadingCard(s, "Gate", "Face").gameObject(); }};
}

class Spawner : public Component {
 public:
  Routine SpawnNextFrame() {
    // Waiting a frame moves the making out of the StartRoutine call and into the frame loop, so
    // the error has to come out through RunFrames.
    co_await NextFrame();
    Instantiate(Gate(), {0, 0}, 0, nullptr);
  }
};

// Wherever an animator is made, a path that leads nowhere stops it being made, in one line that
// says which animator, which state and which path.
TEST_F(AnimTest, APathThatLeadsNowhereStopsTheBuildNamingAnimatorStateAndPath) {
  struct Case {
    const char* where;
    std::function<void()> make;
    const char* line;
  };
  const Case cases[] = {
      {"a scene's build, on a hidden panel",
       [this] {
         // The panel is moved under Canvas and hidden after its state was added. The message still
         // names Canvas/Panel, so the path is checked at the end of the build, and a hidden object
         // is not passed over.
         OpenScene([](Scene& s) {
           GameObject& canvas = s.CreateObject("Canvas");
           Animator& anim = FadingCard(s, "Panel", "Card/Titel");
           anim.transform().SetParent(&canvas.transform(), false);
           anim.gameObject().SetActive(false);
         });
       },
       "the animator on Canvas/Panel, state Show, finds no Card/Titel"},
      {"a template made during play",
       [this] {
         OpenScene().Instantiate(Gate(), {0, 0}, 0, nullptr);
       },
       "the animator on Gate, state Show, finds no Face"},
      {"a template a routine makes during play",
       [this] {
         Spawner& spawner = OpenScene().CreateObject("Spawner").AddComponent<Spawner>();
         spawner.StartRoutine(spawner.SpawnNextFrame());
         RunFrames(2);
       },
       "the animator on Gate, state Show, finds no Face"},
      {"an object made during play, given a state afterwards",
       [this] {
         // The first state's path is good; only the state added later fails, which shows that
         // adding a state to a finished object is checked too.
         Animator& anim = FadingCard(OpenScene(), "Toast", "Card/Title");
         anim.AddState({"Hide", 0.5f, false, {}, {{"Card/Text", AnimProperty::Active, {{0, 0}}}}, {}});
       },
       "the animator on Toast, state Hide, finds no Card/Text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    try {
      c.make();
      ADD_FAILURE() << "was made";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.line);
    }
    // The error broke off the making halfway, so the scene is closed before the next case starts.
    SceneManager::Close();
  }
}

// Targets are found once the whole build is over, not as a template inside it ends, and kept: the
// object a track found goes on moving under another name, one given directly moves wherever it
// stands, and one removed is passed over while the others play on.
TEST_F(AnimTest, ATrackKeepsTheTargetItFoundWhenItsBuildWasOver) {
  std::vector<Label*> moving;
  Label* doomed = nullptr;
  Animator* anim = nullptr;
  OpenScene([&](Scene& s) {
    GameObject& side = s.CreateObject("Side");
    // Order in the list: Side first, then Title and Footer. Side stands outside the card and is
    // given to its track as an object, not as a path.
    moving.push_back(&side.AddComponent<Label>());
    const Template card{"Card", [&](Scene& in) -> GameObject& {
                          GameObject& o = in.CreateObject("Card");
                          anim = &o.AddComponent<Animator>();
                          std::vector<AnimTrack> tracks{{side, AnimProperty::Alpha, {{0, 0}, {1, 1}}}};
                          for (const char* path : {"Title", "Footer", "Doomed"})
                            tracks.push_back({path, AnimProperty::Alpha, {{0, 0}, {1, 1}}});
                          anim->AddState({"Show", 1.0f, false, {}, std::move(tracks), {}});
                          return o;
                        }};
    // The template is finished here, but Title, Footer and Doomed are only added below. Looking
    // for them as Instantiate ends would fail.
    Transform& panel = s.Instantiate(card, {0, 0}, 0, nullptr).transform();
    for (const char* name : {"Title", "Footer"})
      moving.push_back(&s.CreateObject(name, &panel).AddComponent<Label>());
    doomed = &s.CreateObject("Doomed", &panel).AddComponent<Label>();
  });
  RunFrames(1);
  // Title no longer answers to the path in its track, so it can only move if the target found
  // earlier was kept.
  moving[1]->gameObject().name = "Heading";
  // The frame after this lets the removal take effect before Play; the pointer is not used again.
  SceneManager::GetActiveScene()->Destroy(doomed->gameObject());
  RunFrames(1);
  anim->Play("Show");
  RunSeconds(0.5f);
  for (const Label* label : moving) EXPECT_NEAR(label->color.a, 0.5f, 0.03f) << label->gameObject().name;
  RunSeconds(0.6f);
  for (const Label* label : moving) EXPECT_FLOAT_EQ(label->color.a, 1) << label->gameObject().name;
}

}  // namespace
