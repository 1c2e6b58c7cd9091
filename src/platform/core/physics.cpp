/*
 * Runs a scene's triggers on Box2D, with the Transforms in the lead: positions flow from them to
 * the bodies and are not written back. A collider registers itself in Awake and gets its body at
 * the next step. Step moves objects by their Rigidbody2D velocity, syncs a body per collider, lets
 * Box2D find the overlaps and then sends the trigger calls. Contacts gathered during the Box2D
 * steps are turned into Refs before the first handler runs, since handlers may change the scene.
 */
#include "platform/core/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kMaxGlide = 1.0f;  // world units a body may travel in one step by velocity

// What the Box2D body of one collider was last given, so that unchanged bodies are left alone.
struct ColliderBody {
  Collider2D* collider = nullptr;
  b2Body* body = nullptr;
  b2Fixture* fixture = nullptr;
  b2Vec2 shapeSize{-1, -1};  // world half extents (box) or radius (circle, in x)
  // NAN equals no angle, so the first Sync places the body directly.
  float angle = NAN;
  bool placed = false;
  bool dynamic = false;
};

// Holds the contacts that began since the last Dispatch. Box2D also reports the end of a touching
// contact when it destroys one, so erasing it here leaves no dangling pointer in the list.
class ContactCollector : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override { begun.push_back(contact); }
  void EndContact(b2Contact* contact) override { std::erase(begun, contact); }
  std::vector<b2Contact*> begun;
};

// Box2D offers the user data of a fixture only through a mutable fixture.
Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

}  // namespace

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0, 0)};
  ContactCollector contacts;
  std::vector<Rigidbody2D*> bodies;
  std::vector<ColliderBody> colliders;

  Impl() { world.SetContactListener(&contacts); }

  void Sync(ColliderBody& cb, float dt);
  void Dispatch();
};

// Brings one Box2D body in line with its collider, creating the body on first use. A collider that
// is off or being removed keeps a disabled body, and its shape and place are not updated until it
// is wanted again.
void PhysicsWorld::Impl::Sync(ColliderBody& cb, float dt) {
  Collider2D& c = *cb.collider;
  const bool wanted = c.isActiveAndEnabled() && !c.gameObject().isRemoving();
  if (!cb.body) {
    const Rigidbody2D* rb = c.attachedRigidbody();
    // Settled once, at creation, from the nearest Rigidbody2D at or above the collider. Static and
    // missing bodies become kinematic too, because Box2D does not move a static body by velocity,
    // which the glide below relies on.
    cb.dynamic = rb && rb->bodyType == BodyType::Dynamic;
    b2BodyDef def;
    def.type = cb.dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.allowSleep = false;  // a body moved by hand falls asleep and stops reporting otherwise
    def.gravityScale = 0;
    def.enabled = false;
    cb.body = world.CreateBody(&def);
  }
  // Disabling a body destroys its contacts, so an overlap still there when it is enabled again
  // counts as a new enter.
  if (cb.body->IsEnabled() != wanted) cb.body->SetEnabled(wanted);
  if (!wanted) return;

  const Transform& t = c.transform();
  const Vector2 scale = t.lossyScale();
  b2Vec2 size;
  if (const auto* box = c.As<BoxCollider2D>()) {
    // Mirrored scales are made positive: a 2 by 1 box at scale (-3, 2) has half extents 3 and 1.
    size = {std::abs(box->size.x * scale.x) / 2, std::abs(box->size.y * scale.y) / 2};
  } else {
    const auto& circle = static_cast<const CircleCollider2D&>(c);
    // A circle stays round under uneven scale by taking the larger factor: radius 0.5 at scale (2,
    // -3) gives 1.5. The 0 in y marks it as a circle.
    size = {circle.radius * std::max(std::abs(scale.x), std::abs(scale.y)), 0};
  }
  // Replacing a fixture ends its contacts, so a resized collider sends enter again for what it
  // still overlaps.
  if (!cb.fixture || size.x != cb.shapeSize.x || size.y != cb.shapeSize.y) {
    if (cb.fixture) cb.body->DestroyFixture(cb.fixture);
    b2FixtureDef fd;
    fd.isSensor = true;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    const b2Vec2 offset(c.offset.x * scale.x, c.offset.y * scale.y);
    b2PolygonShape polygon;
    b2CircleShape circle;
    // A box of no height also has a y of 0, hence the type check. The 0.001 floor then keeps its
    // polygon from collapsing.
    if (size.y > 0 || c.Is<BoxCollider2D>()) {
      polygon.SetAsBox(std::max(size.x, 0.001f), std::max(size.y, 0.001f), offset, 0);
      fd.shape = &polygon;
    } else {
      circle.m_p = offset;
      circle.m_radius = std::max(size.x, 0.001f);
      fd.shape = &circle;
    }
    cb.fixture = cb.body->CreateFixture(&fd);
    cb.shapeSize = size;
  }
  // Small moves go through the body's velocity: Box2D then widens the broad-phase box along the
  // motion instead of re-inserting the body on every step. Jumps and turns are set directly.
  const Vector2 p = t.position();
  const float angle = t.rotation() * kDegToRad;
  const b2Vec2 target(p.x, p.y);
  const b2Vec2 delta = target - cb.body->GetPosition();
  // With a dt of 0.02, a delta of 0.5 becomes a velocity of 25 and arrives within the step, while
  // a delta of 1.5 is set directly. The velocity is cleared then, or the step would carry the body
  // past its target.
  if (angle != cb.angle || !cb.placed || delta.LengthSquared() > kMaxGlide * kMaxGlide) {
    cb.body->SetTransform(target, angle);
    cb.body->SetLinearVelocity(b2Vec2_zero);
    cb.angle = angle;
    cb.placed = true;
  } else {
    cb.body->SetLinearVelocity((1.0f / dt) * delta);
  }
}

// Sends enter for pairs that began touching and stay for those touching since before, so a pair
// does not get both in one step. All enters go out before the stays.
void PhysicsWorld::Impl::Dispatch() {
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> enters;
  enters.reserve(contacts.begun.size());
  for (b2Contact* contact : contacts.begun) {
    enters.emplace_back(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
  }
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> stays;
  for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    if (std::find(contacts.begun.begin(), contacts.begun.end(), contact) != contacts.begun.end()) continue;
    stays.emplace_back(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()));
  }
  contacts.begun.clear();

  // Handlers may switch things off or ask for removals; each call checks both sides still stand.
  auto send = [](const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool enter) {
    Collider2D* a = self.get();
    Collider2D* b = other.get();
    if (!a || !b || !a->isActiveAndEnabled() || !b->isActiveAndEnabled()) return;
    const auto& list = a->gameObject().components();
    // Goes by index and asks for the size again, since a handler may add a component and
    // reallocate the list.
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i].get();
      if (!c->isActiveAndEnabled()) continue;
      if (enter) {
        c->OnTriggerEnter2D(*b);
      } else {
        c->OnTriggerStay2D(*b);
      }
      // The list belongs to self's object, so it must not be read again once self is gone.
      if (!other.get() || !self.get()) return;
    }
  };
  for (const auto& [a, b] : enters) {
    send(a, b, true);
    send(b, a, true);
  }
  for (const auto& [a, b] : stays) {
    send(a, b, false);
    send(b, a, false);
  }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
  for (Rigidbody2D* rb : impl_->bodies) {
    if (!rb->isActiveAndEnabled() || rb->gameObject().isRemoving()) continue;
    if (rb->velocity.x == 0 && rb->velocity.y == 0) continue;
    Transform& t = rb->transform();
    t.SetPosition(t.position() + rb->velocity * dt);
  }
  for (ColliderBody& cb : impl_->colliders) impl_->Sync(cb, dt);
  // The first step moves the bodies to where their objects are; the second, of no time, updates
  // the overlaps at those places, so that a contact begins in the step its overlap does.
  impl_->world.Step(dt, 1, 1);
  impl_->world.Step(0, 1, 1);
  impl_->Dispatch();
}

// Which colliders count is as of their last sync, so a new one is not found before its first step.
// The shape test itself uses the current transform.
std::vector<Collider2D*> PhysicsWorld::OverlapPoint(Vector2 worldPoint) const {
  std::vector<Collider2D*> out;
  for (const ColliderBody& cb : impl_->colliders) {
    if (cb.body && cb.body->IsEnabled() && cb.collider->OverlapPoint(worldPoint)) out.push_back(cb.collider);
  }
  return out;
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  const auto it = std::find_if(impl_->colliders.begin(), impl_->colliders.end(),
                               [&](const ColliderBody& cb) { return cb.collider == &a; });
  if (it == impl_->colliders.end() || !it->body || !it->body->IsEnabled()) return false;
  // Box2D keeps a contact as soon as the bounding boxes meet, so IsTouching has to confirm the
  // overlap. Either collider may be fixture A, hence both orders.
  for (const b2ContactEdge* edge = it->body->GetContactList(); edge; edge = edge->next) {
    const b2Contact* contact = edge->contact;
    if (!contact->IsTouching()) continue;
    const Collider2D* first = ColliderOf(contact->GetFixtureA());
    const Collider2D* second = ColliderOf(contact->GetFixtureB());
    if ((first == &a && second == &b) || (first == &b && second == &a)) return true;
  }
  return false;
}

void PhysicsWorld::Add(Rigidbody2D& body) { impl_->bodies.push_back(&body); }

void PhysicsWorld::Remove(Rigidbody2D& body) { std::erase(impl_->bodies, &body); }

// Only notes the collider; Sync makes the body in the next step.
void PhysicsWorld::Add(Collider2D& collider) { impl_->colliders.push_back({&collider}); }

void PhysicsWorld::Remove(Collider2D& collider) {
  auto& list = impl_->colliders;
  const auto it = std::find_if(list.begin(), list.end(),
                               [&](const ColliderBody& cb) { return cb.collider == &collider; });
  if (it == list.end()) return;
  if (it->body) impl_->world.DestroyBody(it->body);  // its contacts end with it
  list.erase(it);
}

size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

void Rigidbody2D::Awake() {
  scene().physics().Add(*this);
  registered_ = true;
}

Rigidbody2D::~Rigidbody2D() {
  // Without Awake the component was not added, so there is nothing to take out.
  if (registered_) scene().physics().Remove(*this);
}

void Collider2D::Awake() {
  scene().physics().Add(*this);
  registered_ = true;
}

Collider2D::~Collider2D() {
  if (registered_) scene().physics().Remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::IsTouching(const Collider2D& other) const {
  return scene().physics().IsTouching(*this, other);
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  // Tested in the object's own units, so size needs no scaling here. With offset 1 and width 2,
  // local x from 0 to 2 is inside, edges included.
  const Vector2 local = transform().InverseTransformPoint(worldPoint) - offset;
  return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
  const Vector2 scale = transform().lossyScale();
  const Vector2 center = transform().TransformPoint(offset);
  // Measured in world units with the same larger scale factor as Sync, so both agree on the
  // radius.
  return Distance(center, worldPoint) <= radius * std::max(std::abs(scale.x), std::abs(scale.y));
}
