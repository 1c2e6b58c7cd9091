/*
 * Tests the interface from layout to taps: anchored rectangles, the grid, hit tests, clicks,
 * stacking order and touches that reach objects in the world. The fixture opens a scene whose
 * canvas exactly fills the camera's view, and tests place widgets on it in reference units. Points
 * are turned into screen pixels by halving them, then passed to the hit tests directly or to Press
 * and Release, followed by a frame that handles the input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/draw.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/core/ui.h"
#include "support/game_fixture.h"

namespace {

class Tapped : public Component {
 public:
  int taps = 0;
  void OnMouseDown() override { ++taps; }
};

// A camera and a 1080 x 1920 interface root filling its view, on a 540 x 960 screen.
class UiTest : public EngineTest {
 protected:
  GameObject* canvas = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // The halving in ScreenOf depends on this size: 540 / 1080 and 960 / 1920 are both 0.5.
    Screen::SetSize(540, 960);
    Scene& s = OpenScene([this](Scene& built) {
      GameObject& cam = built.CreateObject("Main Camera");
      cam.tag = "MainCamera";
      cam.AddComponent<Camera>().orthographicSize = 5;
      canvas = &built.CreateObject("Canvas");
      // An orthographic size of 5 is half the view's height, so 1920 units have to span 10 world
      // units. The width follows: 1080 * 10 / 1920 = 5.625, the same as 10 * 540 / 960.
      canvas->transform().SetLocalScale({10.0f / 1920, 10.0f / 1920});
      canvas->AddComponent<RectTransform>().sizeDelta = {1080, 1920};
    });
    scenePtr = &s;
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The screen size is global and would otherwise carry over into later tests.
    Screen::SetSize(1080, 1920);
  }
  Scene& S() { return *scenePtr; }
  GameObject& MakeRect(const char* name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject& o = S().CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Anchor(anchor, pos, size);
    return o;
  }
  // Screen pixels of an interface point given in reference units from the lower left.
  static Vector2 ScreenOf(Vector2 reference) { return reference * 0.5f; }

 private:
  Scene* scenePtr = nullptr;
};

TEST_F(UiTest, AnchoredPositionsAreRelativeToTheirAnchorInTheParent) {
  GameObject& topLeft = MakeRect("TopLeft", canvas->transform(), {0, 1}, {100, -50}, {200, 100});
  auto& rt = *topLeft.GetComponent<RectTransform>();
  // Anchor (0, 1) is the parent's top left corner, (-540, 960) from its centre; the offset (100,
  // -50) leads to (-440, 910).
  EXPECT_EQ(topLeft.transform().localPosition(), (Vector2{-540 + 100, 960 - 50}));
  EXPECT_EQ(rt.anchoredPosition(), (Vector2{100, -50}));
  const Rect world = rt.worldRect();
  // The rectangle's x is its left edge: the centre at -440 less half the width of 200, brought to
  // world units by the canvas scale.
  EXPECT_NEAR(world.x, (-440 - 100) * 10.0f / 1920, 1e-5);
  EXPECT_NEAR(world.width, 200 * 10.0f / 1920, 1e-5);

  GameObject& stretched = S().CreateObject("Full", &canvas->transform());
  auto& full = stretched.AddComponent<RectTransform>().Stretch();
  EXPECT_EQ(full.size(), (Vector2{1080, 1920}));
}

TEST_F(UiTest, GridLaysOneLineOfCellsCentredInTheRow) {
  GameObject& row = MakeRect("Row", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1080, 480});
  auto& grid = row.AddComponent<GridLayoutGroup>();
  grid.cellSize = {480, 480};
  grid.spacing = {60, 60};
  grid.constraint = GridConstraint::FixedRowCount;
  grid.constraintCount = 1;
  GameObject& a = MakeRect("0", row.transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
  GameObject& b = MakeRect("1", row.transform(), {0.5f, 0.5f}, {0, 0}, {10, 10});
  RunFrames(1);
  // Two cells and a gap take 480 + 60 + 480 = 1020, so the first centre lies at -510 + 240 = -270.
  // The children's own size of 10 gives way to the cell size.
  EXPECT_EQ(a.transform().localPosition(), (Vector2{-270, 0}));
  EXPECT_EQ(b.transform().localPosition(), (Vector2{270, 0}));
  EXPECT_EQ(b.GetComponent<RectTransform>()->size(), (Vector2{480, 480}));

  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = 1;
  RunFrames(1);
  // The column is 1020 tall in a row only 480 high and is still centred, which puts the first cell
  // at 510 - 240 = 270.
  EXPECT_EQ(a.transform().localPosition(), (Vector2{0, 270})) << "a column fills from the top";
}

TEST_F(UiTest, HitTestsClicksAndTheLastTappedWidget) {
  int clicks = 0;
  GameObject& button = MakeRect("Pause", canvas->transform(), {1, 1}, {-100, -100}, {120, 120});
  button.AddComponent<Image>();
  button.AddComponent<Button>().onClick = [&] { ++clicks; };
  GameObject& label = MakeRect("Score", canvas->transform(), {0, 1}, {200, -100}, {300, 120});
  label.AddComponent<Label>();  // text does not take taps

  // The button's centre, 100 in from the top right corner: (1080 - 100, 1920 - 100), or pixel
  // (490, 910).
  const Vector2 onButton = ScreenOf({980, 1820});
  EXPECT_TRUE(UI::IsPointerOverWidget(onButton));
  // This point is the middle of the label, the next one is bare canvas; neither may count as a
  // widget.
  EXPECT_FALSE(UI::IsPointerOverWidget(ScreenOf({200, 1820})));
  EXPECT_FALSE(UI::IsPointerOverWidget(ScreenOf({540, 400})));

  Press(onButton);
  RunFrames(1);
  // The tapped widget is known from the press on, before any click.
  EXPECT_EQ(UI::lastTapped(), &button);
  EXPECT_EQ(clicks, 0) << "a click happens on release";
  Release(onButton);
  RunFrames(1);
  EXPECT_EQ(clicks, 1);

  Press(onButton);
  RunFrames(1);
  // Press and release must both fall on the button, so the count stays at 1.
  Release(ScreenOf({540, 400}));  // slid off the button
  RunFrames(1);
  EXPECT_EQ(clicks, 1);

  button.SetActive(false);
  EXPECT_FALSE(UI::IsPointerOverWidget(onButton)) << "hidden widgets take no taps";
}

// A button folded to nothing, by its own scale or one it inherits, shrinks to the point it stands
// on: a tap there passes to whatever is drawn below, and the button reads as taking no tap.
TEST_F(UiTest, AButtonFoldedToNothingTakesNoTap) {
  struct Case {
    const char* name;
    Vector2 ownScale, parentScale;
  };
  // One zero factor on a single axis is enough to fold the button, whether it is its own or its
  // parent's.
  for (const Case& c : {Case{"own scale 0", {0, 0}, {1, 1}}, Case{"inherited scale 0", {1, 1}, {0, 0}},
                        Case{"no width", {0, 1}, {1, 1}}, Case{"no height", {1, 1}, {1, 0}}}) {
    SCOPED_TRACE(c.name);
    int below = 0, folded = 0;
    GameObject& under = MakeRect("Under", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    under.AddComponent<Image>();
    Button& underButton = under.AddComponent<Button>();
    underButton.onClick = [&] { ++below; };
    // Tab has no image or button of its own, so Lock is the only thing in it that could take the
    // tap away from Under.
    GameObject& tab = MakeRect("Tab", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {600, 600});
    tab.transform().SetLocalScale(c.parentScale);
    GameObject& lock = MakeRect("Lock", tab.transform(), {0.5f, 0.5f}, {0, 0}, {200, 200});
    lock.transform().SetLocalScale(c.ownScale);
    lock.AddComponent<Image>();
    Button& lockButton = lock.AddComponent<Button>();
    lockButton.onClick = [&] { ++folded; };

    const Vector2 middle = ScreenOf({540, 960});
    EXPECT_EQ(UI::ButtonAt(middle), &underButton);
    Press(middle);
    RunFrames(1);
    Release(middle);
    RunFrames(1);
    EXPECT_EQ(folded, 0);
    EXPECT_EQ(below, 1);

    // The same button at the same point now answers, which shows that the scale alone kept it from
    // being hit. No frame is needed for the change to count.
    tab.transform().SetLocalScale({1, 1});
    lock.transform().SetLocalScale({1, 1});
    EXPECT_EQ(UI::ButtonAt(middle), &lockButton) << "unfolded, it is on top again";
    S().Destroy(tab);
    S().Destroy(under);
    // Removal happens at the end of a frame; without this one, the widgets of this case would
    // still lie under those of the next.
    RunFrames(1);
  }
}

// Panels under one parent that stand in front when shown: the one shown last takes the tap, in
// whatever order they were built and whether or not a frame passed between the two.
TEST_F(UiTest, ThePanelShownLastStandsInFront) {
  GameObject& panels = MakeRect("Panels", canvas->transform(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  std::vector<GameObject*> built;
  for (const char* name : {"First", "Second", "Third"}) {
    // All three share one place and size, so nothing but their order decides which is hit.
    GameObject& panel = MakeRect(name, panels.transform(), {0.5f, 0.5f}, {0, 0}, {600, 600});
    panel.AddComponent<InFrontWhenShown>();
    panel.AddComponent<Image>();
    panel.AddComponent<Button>();
    panel.SetActive(false);
    built.push_back(&panel);
  }
  RunFrames(1);
  const Vector2 middle = ScreenOf({540, 960});
  const auto front = [&] {
    const Button* b = UI::ButtonAt(middle);
    return b ? b->gameObject().name : std::string("nothing");
  };
  // Indices into built, in the order of showing. Each list needs at least two, as the check below
  // reads the last but one. With 0, 2, 1 Second is in front, and once it is hidden Third is.
  for (const std::vector<int>& order : {std::vector<int>{0, 2, 1}, {2, 0}, {1, 2, 0}}) {
    for (GameObject* panel : built) panel->SetActive(false);
    for (int i : order) built[static_cast<size_t>(i)]->SetActive(true);
    EXPECT_EQ(front(), built[static_cast<size_t>(order.back())]->name);
    built[static_cast<size_t>(order.back())]->SetActive(false);
    EXPECT_EQ(front(), built[static_cast<size_t>(order[order.size() - 2])]->name)
        << "the one shown before it";
    RunFrames(1);
  }
}

TEST_F(UiTest, TouchesBeginningOverAColliderReachItsObject) {
  GameObject& ship = S().CreateObject("Ship");
  ship.transform().SetPosition({0, -2});
  // At 96 px a unit the radius is about 29 px, so a press 20 px above the centre still lands
  // inside.
  ship.AddComponent<CircleCollider2D>().radius = 0.3f;
  Tapped& tapped = ship.AddComponent<Tapped>();
  RunFrames(1);  // the body is placed at the first physics step
  RunFrames(1, 0.02f);
  // 96 px a world unit on a 960 px screen showing 10: world (0, -2) is at (270, 288).
  Press({270, 288 + 20});
  RunFrames(1);
  EXPECT_EQ(tapped.taps, 1);
  Release({270, 288 + 20});
  Press({270, 700});
  // Pixel 700 is world height (700 - 480) / 96, about 2.3, far above the ship at -2, so this press
  // must not reach it.
  RunFrames(2);
  EXPECT_EQ(tapped.taps, 1);
}

}  // namespace
