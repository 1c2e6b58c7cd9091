/*
 * Moves a banner down at the same speed as its row and removes it after kLifetime seconds, or
 * sooner once the row has nothing left.
 */
#include "gates/EquationBlock.h"

#include "gates/Blocks.h"
#include "platform/core/game_object.h"
#include "run/Manager.h"

void EquationBlock::Start() {
  myRig = GetComponent<Rigidbody2D>();
  if (myRig) myRig->velocity = {0, -Manager::speed};
  StartRoutine(DestroyAfterPeriod(kLifetime));
}

void EquationBlock::Update() {
  // A banner that was never given a row is kept until its lifetime ends.
  if (row.assigned() && (!row || row->IsEmpty())) Destroy(gameObject());
}

void EquationBlock::FixedUpdate() {
  if (myRig) myRig->velocity = {0, -Manager::speed};
}

void EquationBlock::ChangeText(const std::string& t) {
  if (text) text->text = t;
}

void EquationBlock::ChangeBackGroundColor(Color c) {
  if (text) text->color = c;
}

Routine EquationBlock::DestroyAfterPeriod(int seconds) {
  co_await Wait(static_cast<float>(seconds));
  Destroy(gameObject());
}
