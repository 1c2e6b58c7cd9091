/*
 * Steps a scene with trigger colliders for set stretches of time and checks which contacts the
 * components hear of. Helpers place a dynamic circle and boxes that move at a fixed velocity, each
 * with a counter of its callbacks, so a test compares counts before and after a run. Positions,
 * speeds and run lengths are chosen together: changing one moves the moment of contact that the
 * expectations rely on.
 */
#include <gtest/gtest.h>

#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "support/game_fixture.h"

namespace {

class ContactLog : public Component {
 public:
  int enters = 0;
  int stays = 0;
  bool removeOtherOnEnter = false;

  void OnTriggerEnter2D(Collider2D& other) override {
    ++enters;
    // The other object is destroyed from inside the callback, while its contact is still being
    // reported.
    if (removeOtherOnEnter) Destroy(other.gameObject());
  }
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

using PhysicsTest = EngineTest;

// A ship-like probe: dynamic body, circle trigger.
ContactLog& MakeShip(Scene& scene, Vector2 at) {
  GameObject& o = scene.CreateObject("Ship");
  o.transform().SetPosition(at);
  o.AddComponent<Rigidbody2D>().bodyType = BodyType::Dynamic;
  o.AddComponent<CircleCollider2D>().radius = 0.25f;
  return o.AddComponent<ContactLog>();
}

GameObject& MakeFallingBox(Scene& scene, Vector2 at, float speed) {
  GameObject& o = scene.CreateObject("Box");
  o.transform().SetPosition(at);
  o.AddComponent<Rigidbody2D>().velocity = {0, -speed};
  // The edges lie half a unit from the centre, so a box placed at y = 2 has its bottom at 1.5.
  o.AddComponent<BoxCollider2D>().size = {1, 1};
  o.AddComponent<ContactLog>();
  return o;
}

TEST_F(PhysicsTest, TriggerBeginsOnceLastsWhileOverlappingAndEndsAfter) {
  Scene& scene = OpenScene();
  ContactLog& ship = MakeShip(scene, {0, 0});
  GameObject& box = MakeFallingBox(scene, {0, 2}, 2.5f);
  ContactLog& boxLog = *box.GetComponent<ContactLog>();

  RunSeconds(0.4f);  // box bottom at 1.5 - 1.0 = 0.5: not yet touching the 0.25 circle
  EXPECT_EQ(ship.enters, 0);
  // The bottom reaches the circle's top after (1.5 - 0.25) / 2.5 = 0.5 s, so contact begins within
  // this run.
  RunSeconds(0.4f);
  EXPECT_EQ(ship.enters, 1);
  EXPECT_EQ(boxLog.enters, 1) << "both sides hear of it";
  // The box's top passes the circle's bottom at (2.5 + 0.25) / 2.5 = 1.1 s, so the overlap lasts
  // about 0.6 s and ends in this run.
  RunSeconds(0.4f);
  EXPECT_GT(ship.stays, 5);
  RunSeconds(1.0f);  // the box is far below by now
  const int stays = ship.stays;
  RunSeconds(0.5f);
  EXPECT_EQ(ship.stays, stays);
  EXPECT_EQ(ship.enters, 1);
  EXPECT_LT(box.transform().position().y, -2.0f) << "bodies move at their velocity";
}

TEST_F(PhysicsTest, BodiesThatAreNotDynamicNeverTouch) {
  Scene& scene = OpenScene();
  GameObject& a = MakeFallingBox(scene, {0, 0}, 0);
  // The centres are only 0.2 apart, so the boxes overlap and only their body types can keep them
  // from touching.
  MakeFallingBox(scene, {0, 0.2f}, 0);
  RunSeconds(0.2f);
  EXPECT_EQ(a.GetComponent<ContactLog>()->enters, 0);
}

TEST_F(PhysicsTest, SwitchedOffOrRemovedCollidersStopReporting) {
  Scene& scene = OpenScene();
  ContactLog& ship = MakeShip(scene, {0, 0});
  GameObject& box = MakeFallingBox(scene, {0, 0}, 0);
  box.GetComponent<BoxCollider2D>()->SetEnabled(false);
  RunSeconds(0.2f);
  EXPECT_EQ(ship.enters, 0);

  box.GetComponent<BoxCollider2D>()->SetEnabled(true);
  ship.removeOtherOnEnter = true;  // as a ship collects a coin
  RunSeconds(0.1f);
  EXPECT_EQ(ship.enters, 1);
  RunSeconds(0.2f);
  EXPECT_EQ(ship.stays, 0) << "the removed box's contact ended with it";
  // The one left is the ship's own circle.
  EXPECT_EQ(scene.physics().colliderCount(), 1u);
}

TEST_F(PhysicsTest, ColliderSizeFollowsTheScaleOfItsParents) {
  Scene& scene = OpenScene();
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.transform().SetLocalScale({10.0f / 1920, 10.0f / 1920});
  GameObject& box = scene.CreateObject("Box", &canvas.transform());
  box.AddComponent<BoxCollider2D>().size = {480, 480};  // 2.5 world units
  box.AddComponent<ContactLog>();
  // The box's right edge is at 1.25, so the circle of radius 0.25 reaches it from 0.2 away but not
  // from 0.3. The two ships are 1.6 apart in height, too far to touch each other.
  ContactLog& near = MakeShip(scene, {1.25f + 0.2f, -0.8f});
  ContactLog& far = MakeShip(scene, {1.25f + 0.3f, 0.8f});
  RunSeconds(0.1f);
  EXPECT_EQ(near.enters, 1);
  EXPECT_EQ(far.enters, 0);
  EXPECT_TRUE(box.GetComponent<BoxCollider2D>()->OverlapPoint({1.2f, 1.2f}));
  EXPECT_FALSE(box.GetComponent<BoxCollider2D>()->OverlapPoint({1.3f, 0}));
}

}  // namespace
