#pragma once

#include "platform/core/component.h"
#include "platform/core/template.h"

class Manager;
class Rigidbody2D;

// A bullet of the ship: it flies straight up, destroys the hazards it passes through and hits
// a boss once.
class Bullet : public Component {
 public:
  Template explosionEffect;
  Ref<Rigidbody2D> myRig;
  Ref<Manager> man;

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};
