/*
 * Checks how a scene runs the life of its objects: the order in which hooks fire, removal put off
 * to the end of a frame, transforms under scaled parents, lookups, active flags and references
 * that outlive their object. Most hook tests hang a Probe on an object, point it at a vector local
 * to the test, then step frames and compare the recorded "id:hook" strings with what is expected.
 * Removal shows only once a frame has run, while activation and reparenting are checked at once,
 * without a frame between.
 */
#include <gtest/gtest.h>

#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "support/game_fixture.h"

namespace {

// Writes every hook it sees into a shared log, with its id.
class Probe : public Component {
 public:
  // Null means nothing is recorded, so a test that only needs a component to look up can leave it
  // unset and tell probes apart by id.
  std::vector<std::string>* log = nullptr;
  std::string id = "probe";
  std::string parentName;  // what Awake saw as its parent

  void Awake() override {
    Note("Awake");
    // An object without a parent leaves parentName empty, so the name proves that the parent was
    // already set when Awake ran.
    if (transform().parent()) parentName = transform().parent()->gameObject().name;
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (log) log->push_back(id + ":" + hook);
  }
};

using SceneTest = EngineTest;

// Matches whole entries such as "probe:Update", and says how often a hook ran, not when; tests
// that care about order compare the log itself.
int Count(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

TEST_F(SceneTest, InstantiatedTreeWakesWithItsParentInPlaceAndStartsBeforeItsFirstSteps) {
  std::vector<std::string> log;
  Scene& scene = OpenScene();
  GameObject& anchor = scene.CreateObject("Anchor");
  const Template tmpl{"probe", [&](Scene& s) -> GameObject& {
                        GameObject& o = s.CreateObject("Copy");
                        // The log is attached only after AddComponent returns. An Awake run inside
                        // that call would find it null and leave no entry, and the exact list
                        // compared after Instantiate would then come up short.
                        Probe& p = o.AddComponent<Probe>();
                        p.log = &log;
                        EXPECT_TRUE(log.empty()) << "Awake must wait until the tree is placed";
                        return o;
                      }};
  GameObject& copy = scene.Instantiate(tmpl, {1, 2}, 0, &anchor.transform());
  EXPECT_EQ(copy.GetComponent<Probe>()->parentName, "Anchor");
  EXPECT_EQ(copy.transform().position(), (Vector2{1, 2}));
  // No frame has run yet: waking and enabling belong to Instantiate itself, while Start waits for
  // the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));

  // The frame is given 0.02 s so that a fixed step falls into it; Start must come before that step
  // as well as before Update.
  RunFrames(1, 0.02f);
  // An assertion that stops the test, since the indexing below would read past the end of a
  // shorter log. More entries may follow the fifth.
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(log[2], "probe:Start");
  EXPECT_EQ(log[3], "probe:FixedUpdate");
  EXPECT_EQ(log[4], "probe:Update");
}

TEST_F(SceneTest, RemovalWaitsForTheEndOfTheFrameAndTakesTheSubtree) {
  std::vector<std::string> log;
  Scene& scene = OpenScene();
  GameObject& parent = scene.CreateObject("Parent");
  GameObject& child = scene.CreateObject("Child", &parent.transform());
  child.AddComponent<Probe>().log = &log;
  // The plain references parent and child dangle once the objects are removed; only these two can
  // still be asked afterwards.
  Ref<GameObject> parentRef(parent), childRef(child);
  RunFrames(1);

  scene.Destroy(parent);
  EXPECT_TRUE(parentRef) << "still there until the frame ends";
  EXPECT_TRUE(childRef);
  RunFrames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // Only the parent was handed to Destroy, so these entries show that the child's component was
  // shut down through the subtree, and just once.
  EXPECT_EQ(Count(log, "probe:OnDisable"), 1);
  EXPECT_EQ(Count(log, "probe:OnDestroy"), 1);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, DelayedRemovalCountsGameTime) {
  Scene& scene = OpenScene();
  Ref<GameObject> o(scene.CreateObject("Effect"));
  scene.Destroy(*o, 1.0f);
  // At half speed the delay of 1 s lasts 2 s of real time: 1.9 s gives 0.95 and the object stays,
  // 0.2 s more gives 1.05 and it is gone.
  Time::SetTimeScale(0.5f);
  RunSeconds(1.9f);
  EXPECT_TRUE(o) << "1.9 s of real time is only 0.95 s of game time";
  RunSeconds(0.2f);
  EXPECT_FALSE(o);
}

TEST_F(SceneTest, TransformsCombineThroughScaledParents) {
  Scene& scene = OpenScene();
  GameObject& parent = scene.CreateObject("Parent");
  parent.transform().SetLocalPosition({1, 1});
  parent.transform().SetLocalScale({0.5f, 0.5f});
  GameObject& child = scene.CreateObject("Child", &parent.transform());
  child.transform().SetLocalPosition({2, 0});
  // The parent's scale applies to the child's offset before the parent's position is added: (1, 1)
  // + 0.5 * (2, 0) = (2, 1).
  EXPECT_EQ(child.transform().position(), (Vector2{2, 1}));
  EXPECT_EQ(child.transform().lossyScale(), (Vector2{0.5f, 0.5f}));

  child.transform().SetPosition({3, 3});
  // Setting a world position works the sum backwards: (3 - 1) / 0.5 = 4 on both axes.
  EXPECT_EQ(child.transform().localPosition(), (Vector2{4, 4}));

  child.transform().SetParent(nullptr);  // keeps its place in the world
  EXPECT_EQ(child.transform().position(), (Vector2{3, 3}));
  // With no parent left to supply the 0.5, the child's own scale has to take it over for the world
  // scale to stay.
  EXPECT_EQ(child.transform().lossyScale(), (Vector2{0.5f, 0.5f}));
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(SceneTest, FindingByTagNameAndAlongTheHierarchy) {
  Scene& scene = OpenScene();
  GameObject& root = scene.CreateObject("Root");
  root.AddComponent<Probe>().id = "root";
  GameObject& mid = scene.CreateObject("Mid", &root.transform());
  GameObject& leaf = scene.CreateObject("Leaf", &mid.transform());
  leaf.tag = "Player";
  leaf.AddComponent<Probe>().id = "leaf";
  GameObject& hidden = scene.CreateObject("Hidden", &root.transform());
  hidden.tag = "Player";
  hidden.AddComponent<Probe>().id = "hidden";
  // Hidden carries the same tag as Leaf and a probe of its own, so the lookups below differ only
  // by its active flag.
  hidden.SetActive(false);

  EXPECT_EQ(scene.FindWithTag("Player"), &leaf) << "inactive objects are not found";
  EXPECT_EQ(scene.FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(scene.Find("Mid"), &mid);
  EXPECT_EQ(scene.Find("Hidden"), nullptr);
  // Mid has no probe itself, so the search has to climb to Root.
  EXPECT_EQ(mid.GetComponentInParent<Probe>()->id, "root");
  EXPECT_EQ(leaf.GetComponentInParent<Probe>()->id, "leaf") << "the object itself comes first";
  // The object asked counts too: Root and Leaf make two, and passing true adds the inactive Hidden
  // as the third.
  EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 2u);
  EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 3u);
}

// Looked up by their own class or by a class they derive from, asked twice so that the second
// answer comes from what was remembered for that pair of classes.
TEST_F(SceneTest, ComponentsAreFoundByTheirOwnClassAndByTheClassesTheyDeriveFrom) {
  Scene& scene = OpenScene();
  GameObject& o = scene.CreateObject("Widget");
  // Added before the label on purpose: a lookup for Graphic that simply took the first component
  // would return this one.
  RectTransform& rect = o.AddComponent<RectTransform>();
  Label& label = o.AddComponent<Label>();
  GameObject& picture = scene.CreateObject("Picture");
  Image& image = picture.AddComponent<Image>();
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(o.GetComponent<Graphic>(), &label) << "the label is a graphic; the rect before it is not";
    EXPECT_EQ(o.GetComponent<Label>(), &label);
    EXPECT_EQ(o.GetComponent<Image>(), nullptr);
    EXPECT_EQ(o.GetComponent<RectTransform>(), &rect);
    EXPECT_EQ(picture.GetComponent<Graphic>(), &image);
    EXPECT_EQ(picture.GetComponent<Label>(), nullptr);
    // The object's own label is the one match; Picture is a separate root and its image must not
    // be counted.
    EXPECT_EQ(o.GetComponentsInChildren<Graphic>().size(), 1u);
  }
}

TEST_F(SceneTest, InactiveObjectsSleepUntilShownAndStopUpdating) {
  std::vector<std::string> log;
  Scene& scene = OpenScene();
  GameObject& panel = scene.CreateObject("Panel");
  // Switched off before the probe is added, so that AddComponent itself meets an inactive object.
  panel.SetActive(false);
  panel.AddComponent<Probe>().log = &log;
  RunFrames(2);
  EXPECT_TRUE(log.empty()) << "a component on an inactive object is not woken";

  panel.SetActive(true);
  // The first activation wakes the component within the SetActive call, with no frame needed.
  EXPECT_EQ(log, (std::vector<std::string>{"probe:Awake", "probe:OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(Count(log, "probe:Update"), 1);
  panel.SetActive(false);
  RunFrames(3);
  // Still the one update from before the panel was hidden; three more frames add none.
  EXPECT_EQ(Count(log, "probe:Update"), 1);
  EXPECT_EQ(Count(log, "probe:OnDisable"), 1);
}

// Asked for every component in every frame, so it is remembered: any change of an active flag or
// a parent anywhere must show at once, however deep below it.
TEST_F(SceneTest, ActiveInTheHierarchyFollowsEveryFlagAndParentChange) {
  Scene& scene = OpenScene();
  GameObject& root = scene.CreateObject("Root");
  GameObject& middle = scene.CreateObject("Middle", &root.transform());
  GameObject& leaf = scene.CreateObject("Leaf", &middle.transform());
  GameObject& elsewhere = scene.CreateObject("Elsewhere");
  EXPECT_TRUE(leaf.activeInHierarchy());
  root.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy()) << "under a hidden root";
  EXPECT_FALSE(middle.activeInHierarchy());
  // Leaf's own flag is never touched in this test: every change in its answer comes from the
  // objects above it.
  leaf.transform().SetParent(&elsewhere.transform());
  EXPECT_TRUE(leaf.activeInHierarchy()) << "moved out from under it";
  elsewhere.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  leaf.transform().SetParent(nullptr);
  EXPECT_TRUE(leaf.activeInHierarchy()) << "a root of its own";
  root.SetActive(true);
  // Middle answered false while Root was hidden, so an answer kept from then would fail here.
  EXPECT_TRUE(middle.activeInHierarchy());
  middle.SetActive(false);
  EXPECT_FALSE(middle.activeInHierarchy());
  EXPECT_TRUE(root.activeInHierarchy());
}

TEST_F(SceneTest, ReferencesDoNotMistakeANewObjectForARemovedOne) {
  Scene& scene = OpenScene();
  Ref<GameObject> old(scene.CreateObject("Old"));
  scene.Destroy(*old);
  RunFrames(1);
  GameObject& fresh = scene.CreateObject("Fresh");  // may take over the freed slot
  // The old reference must stay empty even if the new object sits in the same slot, while a
  // reference made from the new object finds it.
  EXPECT_FALSE(old);
  EXPECT_EQ(Ref<GameObject>(fresh).get(), &fresh);
}

}  // namespace
