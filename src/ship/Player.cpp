#include "ship/Player.h"

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "platform/anim.h"
#include "platform/game_object.h"
#include "platform/loop.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "run/Manager.h"
#include "services/SocialNetworkingSharingManager.h"
#include "ship/ContactTable.h"
#include "ship/Touch.h"

void Player::Start() { touchScript = gameObject().GetComponentInParent<Touch>(); }

void Player::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  Blocks* row = o.GetComponentInParent<Blocks>();
  switch (ActionFor(o.tag)) {
    case ContactAction::CollectCoin:
      CollectMoney(other);
      break;
    case ContactAction::AnswerBox:
      if (!isBoosted) blockNumberStuff(other, row);
      break;
    case ContactAction::Hazard:
    case ContactAction::Boss:
      if (!isShielded && !isBoosted) LoseShip();
      break;
    case ContactAction::PowerUp:  // picked up once the power-ups are in the game
    case ContactAction::Letter:   // judged once letter rows are in the game
    case ContactAction::None:
      break;
  }
}

void Player::OnTriggerStay2D(Collider2D& other) {
  if (ActionFor(other.gameObject().tag) == ContactAction::Hazard && !isShielded && !isBoosted) LoseShip();
}

void Player::OnMouseDown() {
  if (Time::timeScale() == 1 && !UI::IsPointerOverWidget() && touchScript)
    touchScript->isHoldingPlayer = true;
}

void Player::LoseShip() {
  if (manager) manager->Lose(gameObject(), transform().position());
}

void Player::blockNumberStuff(Collider2D& box, Blocks* row) {
  const Box* numbered = box.GetComponent<Box>();
  if (!numbered || !manager) return;
  numberTaken = numbered->myNumber;
  if (numberTaken == manager->rightAnswer && !manager->isDeathToEquation) {
    SolutionBlockStuff(box, row);
    return;
  }
  if (isShielded) return;
  manager->isDeathToEquation = true;
  if (manager->socialNetworkManager) manager->socialNetworkManager->theWrongNumberIWentThrough = numberTaken;
  LoseShip();
}

void Player::SolutionBlockStuff(Collider2D& box, Blocks* row) {
  if (row) {
    row->trueSolutionObject = box.gameObject();
    row->PlayCorrectSolutionAnimation();
  }
  if (manager) manager->IncreaseEqSolvedValue();
  box.SetEnabled(false);
  if (auto* anim = box.GetComponent<Animator>()) anim->Play("CorrectSolution");
  if (starEffect) Destroy(Instantiate(starEffect, transform().position(), 0, nullptr), 1);
}

void Player::CollectMoney(Collider2D& coin) {
  if (touchScript) touchScript->IncreaseMoneyAmount();
  if (manager) {
    ++manager->coinsAmount;
    manager->IncrementTotCoinsCollected();
  }
  CollectionEffect(coin);
  Destroy(coin.gameObject());
}

void Player::CollectionEffect(Collider2D& picked) {
  if (collectionCoins)
    Destroy(Instantiate(collectionCoins, picked.transform().position(), 0, &transform()), 3);
}
