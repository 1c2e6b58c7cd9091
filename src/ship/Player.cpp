/*
 * Turns what the ship touches into game events. OnTriggerEnter2D maps the other object's tag to an
 * action and passes the contact to a handler, which updates the run through manager, the coin
 * display through touchScript, and the row the object belongs to. A right box and a completed word
 * both end in IncreaseEqSolvedValue, while deadly contacts meet in LoseShip. The letter fields
 * carry state from one contact to the next, so a word and its drawn path build up over several
 * calls.
 */
#include "ship/Player.h"

#include <cmath>
#include <utility>

#include "gates/Blocks.h"
#include "gates/Box.h"
#include "gates/lettreBlock.h"
#include "platform/core/anim.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/ui.h"
#include "run/Manager.h"
#include "run/SavedNumbers.h"
#include "services/SocialNetworkingSharingManager.h"
#include "ship/ContactTable.h"
#include "ship/Touch.h"

void Player::Start() {
  // The ship is created as a child of the Touch object, which is why the search goes up through
  // the parents.
  touchScript = gameObject().GetComponentInParent<Touch>();
  LoadMySkin();
  LoadMyTrailSkin();
}

void Player::OnTriggerEnter2D(Collider2D& other) {
  GameObject& o = other.gameObject();
  // Null when the object does not sit under a row; the handlers that take it check for that.
  Blocks* row = o.GetComponentInParent<Blocks>();
  switch (ActionFor(o.tag)) {
    case ContactAction::CollectCoin:
      CollectMoney(other);
      break;
    case ContactAction::AnswerBox:
      // A Boost passes through boxes, letters and deadly objects alike. A shield stops only the
      // deadly ones and wrong boxes, so a shielded ship can still solve a row. Coins and pickups
      // count in either state.
      if (!isBoosted) blockNumberStuff(other, row);
      break;
    case ContactAction::Hazard:
    case ContactAction::Boss:
      if (!isShielded && !isBoosted) LoseShip(CauseOfLoss(o), &o);
      break;
    case ContactAction::Letter:
      if (!isBoosted) LettreStuff(other, row);
      break;
    case ContactAction::PowerUp:
      PickUpPowerUp(other);
      break;
    case ContactAction::None:
      break;
  }
}

void Player::OnTriggerStay2D(Collider2D& other) {
  // A hazard already overlapped when the shield or Boost ends gives no new enter event, so the
  // test is repeated for as long as the contact lasts.
  if (ActionFor(other.gameObject().tag) == ContactAction::Hazard && !isShielded && !isBoosted)
    LoseShip(CauseOfLoss(other.gameObject()), &other.gameObject());
}

void Player::OnMouseDown() {
  // SlowMow runs the game at 0.7, so a tap is ignored during it as well as during a pause.
  if (Time::timeScale() == 1 && !UI::IsPointerOverWidget() && touchScript)
    touchScript->isHoldingPlayer = true;
}

void Player::LoseShip(LossCause cause, GameObject* killer) {
  if (!manager) return;
  if (!manager->isLost) {  // the first deadly contact is the one that counts
    manager->lossCause = std::move(cause.component);
    manager->lossWords = std::move(cause.words);
    manager->killer = killer ? Ref<GameObject>(*killer) : Ref<GameObject>();
  }
  // Called after the cause is stored, so the cause is already in place when Manager::Lose runs.
  manager->Lose(gameObject(), transform().position());
}

// True unless another enabled box of the same tag in the row is also touched and ranks before this
// one. Without a row, an own collider or a manager there is nothing to compare, and the box is
// judged alone.
bool Player::IsNearestTouchedBox(const Collider2D& box, const Blocks* row) const {
  const Collider2D* self = GetComponent<Collider2D>();
  if (!row || !self || !manager) return true;
  // Nearest first; a ship exactly in the middle gets the benefit of the doubt, then row order.
  constexpr float kSameDistance = 1e-4f;
  // Distances 0.40 and 0.55 are decided by distance. 0.50000 and 0.50005 differ by less than the
  // tolerance, so the box with the right answer wins, and with no such difference the lower index
  // does. That last step keeps two equal boxes from both losing or both winning.
  auto before = [&](const Collider2D& a, size_t indexA, const Collider2D& b, size_t indexB) {
    const float da = Distance(a.transform().position(), transform().position());
    const float db = Distance(b.transform().position(), transform().position());
    if (std::abs(da - db) > kSameDistance) return da < db;
    const bool rightA = a.GetComponent<Box>()->myNumber == manager->rightAnswer;
    const bool rightB = b.GetComponent<Box>()->myNumber == manager->rightAnswer;
    if (rightA != rightB) return rightA;
    return indexA < indexB;
  };
  // The box's own index, needed for the last tie-break. A box not found in the row gets
  // blocks.size() and so ranks behind the listed ones on a full tie.
  size_t mine = 0;
  while (mine < row->blocks.size() &&
         (!row->blocks[mine] || &row->blocks[mine]->gameObject() != &box.gameObject()))
    ++mine;
  for (size_t i = 0; i < row->blocks.size(); ++i) {
    const Collider2D* other = row->blocks[i] ? row->blocks[i]->GetComponent<Collider2D>() : nullptr;
    if (!other || other == &box || !other->isActiveAndEnabled() ||
        other->gameObject().tag != box.gameObject().tag)
      continue;
    if (self->IsTouching(*other) && before(*other, i, box, mine)) return false;
  }
  return true;
}

void Player::blockNumberStuff(Collider2D& box, Blocks* row) {
  const Box* numbered = box.GetComponent<Box>();
  if (!numbered || !manager) return;
  // The ship is wider than the gap between two boxes, so a ship in the gap touches both at once:
  // only the box nearest its centre counts, and its own contact judges it.
  if (!IsNearestTouchedBox(box, row)) return;
  numberTaken = numbered->myNumber;
  // Once isDeathToEquation is set, even the right number no longer solves the row.
  if (numberTaken == manager->rightAnswer && !manager->isDeathToEquation) {
    SolutionBlockStuff(box, row);
    return;
  }
  // A shield lets a wrong box pass with no penalty and no score.
  if (isShielded) return;
  manager->isDeathToEquation = true;
  if (manager->socialNetworkManager) manager->socialNetworkManager->theWrongNumberIWentThrough = numberTaken;
  LoseShip(WrongBoxLoss(numberTaken, manager->rightAnswer));
}

void Player::SolutionBlockStuff(Collider2D& box, Blocks* row) {
  if (row) {
    row->trueSolutionObject = box.gameObject();
    row->PlayCorrectSolutionAnimation();
  }
  if (manager) manager->IncreaseEqSolvedValue();
  // With its collider off, the solved box no longer competes in IsNearestTouchedBox.
  box.SetEnabled(false);
  if (auto* anim = box.GetComponent<Animator>()) anim->Play("CorrectSolution");
  FlashAt(transform().position());
}

void Player::LettreStuff(Collider2D& block, Blocks* row) {
  const lettreBlock* letter = block.GetComponent<lettreBlock>();
  // A finished row is finished: its path blocks keep their tag, but passing them again counts for
  // nothing, neither a new word nor a failed one.
  if (!letter || !manager || (row && row->letterRowFinished)) return;
  const std::string& word = manager->generatedWord;
  const size_t at = static_cast<size_t>(wordIndiceToFind);
  // Letters must be met in word order. For "CAT", C and A move the index to 1 and 2; at T, 2 + 1
  // is no longer below 3, so the word is complete. An empty word fails the size test and takes the
  // failure branch.
  if (at < word.size() && letter->myWord == word[at]) {
    if (row) row->trueLetters.emplace_back(block.gameObject());
    LineRendererDraw(block);
    if (at + 1 < word.size()) {
      ++wordIndiceToFind;
      return;
    }
    if (row) row->PlayFalseLettersAnimation();
    manager->IncreaseEqSolvedValue();
    manager->IncrementSkillStat(block.gameObject().tag);
    letterPos = 0;
  } else {
    if (row) row->PlayAllLettersFalseAnimation();
    letterPos = 0;
    // A failed path is wiped; a completed one stays drawn.
    if (line) line->SetPositionCount(0);
  }
  // Both outcomes start the next word afresh: with letterPos at 0, the next LineRendererDraw picks
  // up a new line and measures its step again.
  lastCubePos = {0, 0};
  wordIndiceToFind = 0;
}

// Adds one point to the path, relative to the first letter at (0, 0). letterPos is both the index
// of the new point and the number of points before it.
void Player::LineRendererDraw(Collider2D& block) {
  const auto* rect = block.GetComponent<RectTransform>();
  const Vector2 at = rect ? rect->anchoredPosition() : Vector2{};
  if (letterPos == 0) {
    const lettreBlock* letter = block.GetComponent<lettreBlock>();
    line = letter ? letter->line : Ref<LineRenderer>();
    factorCalculated = false;
    newVec = {0, 0};
    if (line) {
      line->SetPositionCount(1);
      line->SetPosition(0, {0, 0});
    }
  } else {
    if (line) line->SetPositionCount(letterPos + 1);
    if (!factorCalculated) {
      // The step is twice the gap between the first two letters, taken on x if they differ there
      // and otherwise on y. Blocks at x 50 and 150 give 200, so the second point is (200, 0). That
      // one step then serves both axes for the rest of the word.
      factor =
          at.x != lastCubePos.x ? 2 * std::abs(at.x - lastCubePos.x) : 2 * std::abs(at.y - lastCubePos.y);
      factorCalculated = true;
    }
    if (at.x > lastCubePos.x) {
      newVec.x += factor;
    } else if (at.x < lastCubePos.x) {
      newVec.x -= factor;
    }
    // The path only climbs, so any change of row is a step up.
    if (at.y != lastCubePos.y) newVec.y += factor;
    if (line) line->SetPosition(letterPos, newVec);
  }
  lastCubePos = at;
  if (auto* anim = block.GetComponent<Animator>()) anim->Play("CorrectLettre");
  ++letterPos;
}

void Player::CollectMoney(Collider2D& coin) {
  if (touchScript) touchScript->IncreaseMoneyAmount();
  if (manager) {
    // The sum is made in 64 bits, so adding 1 to the largest int cannot overflow before Tally gets
    // it.
    manager->coinsAmount = Tally(int64_t{manager->coinsAmount} + 1);
    manager->IncrementTotCoinsCollected();
  }
  CollectionEffect(coin);
  Destroy(coin.gameObject());
}

void Player::CollectionEffect(Collider2D& picked) {
  // The effect is a child of the ship, so it travels along until it is removed after three
  // seconds.
  if (collectionCoins)
    Destroy(Instantiate(collectionCoins, picked.transform().position(), 0, &transform()), 3);
}
