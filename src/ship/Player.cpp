#include "ship/Player.h"

#include "platform/game_object.h"
#include "platform/loop.h"
#include "platform/ui.h"
#include "ship/Touch.h"

void Player::Awake() { touch = gameObject().GetComponentInParent<Touch>(); }

void Player::OnMouseDown() {
  if (Time::timeScale() == 1 && !UI::IsPointerOverWidget() && touch) touch->isHoldingPlayer = true;
}
