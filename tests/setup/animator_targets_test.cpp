// Every track of every animator in the two scenes, and in every template the game makes, stands
// on its target: an object renamed in the setup would otherwise leave its animation frozen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "run/Manager.h"
#include "setup/BossTemplates.h"
#include "setup/GameScene.h"
#include "setup/GateTemplates.h"
#include "setup/HazardTemplates.h"
#include "setup/PickupTemplates.h"
#include "setup/Scenes.h"
#include "setup/ShipTemplates.h"
#include "support/game_fixture.h"

namespace {

// Climbs from the object to its root and puts each parent's name in front, so a lost track can be
// found in the hierarchy. A root gives its bare name; a panel under Canvas gives Canvas/Panel.
std::string PathOf(const GameObject& o) {
  std::string path = o.name;
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

// The result of one walk. The count covers the tracks that have their target as well as the lost
// ones, so an empty list can be told from a walk that met nothing.
struct Walk {
  int tracks = 0;
  std::vector<std::string> lost;  // animator, state and path of each track without its target
};

// Starts at each root of the scene and goes down to every state and track of the animators it
// finds. It only reads, so the same scene can be walked again after more objects are made.
Walk WalkAnimators(const Scene& scene) {
  Walk walk;
  for (GameObject* root : scene.Roots()) {
    for (const Animator* anim : root->GetComponentsInChildren<Animator>(true)) {
      for (const AnimState& state : anim->states()) {
        for (const AnimTrack& track : state.tracks) {
          ++walk.tracks;
          // The target resolves to null when no object stands where the track looks for it; the
          // path it looked for is then reported beside the animator and the state.
          if (!track.target.get())
            walk.lost.push_back(PathOf(anim->gameObject()) + ", " + state.name + ", " + track.target.path());
        }
      }
    }
  }
  return walk;
}

// The pickups come as a list of their own and go on the end after the single templates. A template
// missing from this list is not checked by the test below.
std::vector<Template> GameTemplates() {
  std::vector<Template> all{BoxTemplate(),
                            LetterBlockTemplate(),
                            RowTemplate(),
                            BannerTemplate(),
                            BurstTemplate(),
                            Boss1Template(),
                            Boss2Template(),
                            LazerTemplate(),
                            FireStoneTemplate(),
                            BulletTemplate(),
                            SquareBandTemplate(),
                            CircleObstacleTemplate(),
                            BlackHoleTemplate(),
                            AsteroidsTemplate(),
                            AsteroidsWithPowerUpTemplate(),
                            PlanetObstacleTemplate(),
                            WarningSignTemplate(),
                            ElectricShockTemplate(),
                            ShieldEffectTemplate(),
                            MagnetEffectTemplate(),
                            SlowMowEffectTemplate(),
                            BoostEffectTemplate(),
                            ExplosionEffectTemplate(),
                            ShipTemplate(),
                            PowerUpBarTemplate()};
  for (Template& pickup : PowerUpPickups()) all.push_back(std::move(pickup));
  return all;
}

using AnimatorTargetsTest = EngineTest;

TEST_F(AnimatorTargetsTest, EveryTrackInBothScenesAndTheirTemplatesHasItsTarget) {
  // The scenes are opened by name further down, so their names have to be registered first.
  RegisterScenes();
  struct Case {
    const char* scene;
    // Takes the open scene because the menu's template is read from its live UIManager, while the
    // game's come from free functions. The lambdas capture nothing, which lets them convert to a
    // plain function pointer.
    std::vector<Template> (*templates)(Scene&);
  };
  const Case cases[] = {
      {kMainMenu, [](Scene& s) { return std::vector<Template>{s.FindObjectOfType<UIManager>()->FireWorks}; }},
      {kMainGame, [](Scene&) { return GameTemplates(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Scene& scene = SceneManager::Open(c.scene);
    RunFrames(2);
    const Walk built = WalkAnimators(scene);
    // A walk that met no tracks would report none lost as well, so this count keeps the check of
    // the empty list from passing for nothing.
    EXPECT_GT(built.tracks, 10) << "the walk saw the scene's animators";
    EXPECT_EQ(built.lost, std::vector<std::string>{});

    for (const Template& tmpl : c.templates(scene)) {
      SCOPED_TRACE(tmpl.name);
      // The copies are made without a parent, so they are roots of the scene and the second walk
      // reaches them.
      scene.Instantiate(tmpl, {0, 20}, 0, nullptr);
    }
    RunFrames(2);
    const Walk made = WalkAnimators(scene);
    // The second walk counts the scene's own tracks again along with those of the copies. An equal
    // count would mean that no template added an animated object.
    EXPECT_GT(made.tracks, built.tracks) << "the templates brought animators of their own";
    EXPECT_EQ(made.lost, std::vector<std::string>{});
  }
}

// The HUD and the run's panels are handed to the states that move them, so a name changed in a
// builder changes nothing else: here every object of the game scene is renamed after its builder
// made it, before the build is over and the tracks are bound.
TEST_F(AnimatorTargetsTest, TheGameSceneStillAnimatesWhenEveryObjectIsRenamed) {
  Scene& scene = OpenScene([](Scene& s) {
    BuildMainGame(s);
    // A std::function, since the lambda has to call itself through the captured reference. It is
    // called only inside this builder, while that reference still holds.
    const std::function<void(GameObject&)> rename = [&rename](GameObject& o) {
      o.name = "Renamed" + o.name;
      for (Transform* child : o.transform().children()) rename(child->gameObject());
    };
    for (GameObject* root : s.Roots()) rename(*root);
  });
  const Walk built = WalkAnimators(scene);
  EXPECT_GT(built.tracks, 10);
  EXPECT_EQ(built.lost, std::vector<std::string>{});

  Manager* manager = scene.FindObjectOfType<Manager>();
  ASSERT_NE(manager, nullptr);
  // The animator beside the Manager moves objects elsewhere in the scene, so its tracks depend on
  // targets outside its own children.
  Animator& conductor = *manager->gameObject().GetComponent<Animator>();
  GameObject& summary = *manager->LosePanel;
  GameObject& score = manager->scoreText->gameObject();
  // The new name proves that the renaming reached the panel. The two checks after it fix the
  // starting state, so that the changes seen later come from the played state.
  ASSERT_EQ(summary.name, "RenamedLosePanel");
  ASSERT_FALSE(summary.activeSelf());
  ASSERT_TRUE(score.activeSelf());
  // Played directly, without losing a run, so only the animation can show the panel and hide the
  // score.
  conductor.Play("GameOver");
  RunFrames(2);
  EXPECT_TRUE(summary.activeSelf()) << "the summary shows";
  EXPECT_FALSE(score.activeSelf()) << "and the run's score line under its dim is hidden";
}

}  // namespace
