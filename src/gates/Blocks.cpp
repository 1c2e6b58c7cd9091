/*
 * Builds one falling row, either numbered boxes or a square letter grid, and clears its pieces for
 * points once the answer is decided. Awake takes the box count from the Manager, so it has to run
 * before GenerateBlocks. The generators fill the lists that numbering, colouring and IsEmpty read
 * later. Clearing walks the child components instead, passes one total to the Manager, and leaves
 * the fading to routines and the removal to delayed destroys.
 */
#include "gates/Blocks.h"

#include <algorithm>

#include "gates/Box.h"
#include "gates/lettreBlock.h"
#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/random.h"
#include "platform/os/log.h"
#include "run/Manager.h"

void Blocks::Awake() {
  manager = gameObject().GetComponentInParent<Manager>();
  if (manager) blocksNum = manager->blockslength;
}

void Blocks::Start() {
  myRig = GetComponent<Rigidbody2D>();
  StartRoutine(DestroyAfterPeriod(Manager::speed * 3));
}

// Sets the velocity again at each physics step, so the row follows the current Manager::speed even
// if that changes during the fall.
void Blocks::FixedUpdate() {
  if (myRig) myRig->velocity = {0, -Manager::speed};
}

void Blocks::GenerateBlocks() {
  // Also guards the divisions below against a count of zero, which is what a row without a Manager
  // has by default.
  if (blocksNum <= 0) return;
  // Integer arithmetic, as the layout has always been: the divisions shave a few units.
  const int width = static_cast<int>(UIManager::refScreenSize.x);
  // With a width of 1080 and 7 boxes this is 154 - 17 = 137. Seven cells and six gaps of 17 then
  // take 1061, so the row fits.
  cellSize = width / blocksNum - paddingLettreBlock / blocksNum;
  if (auto* grid = GetComponent<GridLayoutGroup>()) {
    grid->cellSize = {static_cast<float>(cellSize), static_cast<float>(cellSize)};
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    const auto gap = static_cast<float>(paddingLettreBlock / blocksNum);
    grid->spacing = {gap, gap};
  }
  for (int i = 0; i < blocksNum; ++i) {
    GameObject& copy = Instantiate(block, transform().position(), 0, &transform());
    copy.name = std::to_string(i);
    // The place in this list is the box's index for GenerateRandomNumbers and GetRightBoxPos, so a
    // copy without a Box still takes a slot, as an empty reference that readers have to check.
    blocks.emplace_back(copy.GetComponent<Box>());
  }
}

void Blocks::GenerateLetterBlock() {
  lettreBlocksNum = manager ? manager->shortletterBlocksNumber : 0;
  const int n = lettreBlocksNum;
  if (n <= 0) return;
  const int width = static_cast<int>(UIManager::refScreenSize.x);
  cellSize = width / n - paddingLettreBlock / n;
  const int gap = paddingLettreBlock / n;
  if (auto* grid = GetComponent<GridLayoutGroup>()) {
    grid->cellSize = {static_cast<float>(cellSize), static_cast<float>(cellSize)};
    grid->spacing = {static_cast<float>(gap), static_cast<float>(gap)};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = n;
  }
  // The grid keeps the bottom edge of an answer row and grows upwards from it, so that it comes
  // into view from its last row, the one the ship meets first.
  if (auto* rect = GetComponent<RectTransform>()) {
    // The distance from the bottom edge to the pivot must stay the same while the height changes.
    // A row 200 high with pivot 0.5 has 100 below the pivot; a grid 1000 high then gets pivot 0.1,
    // again 100, and reaches 800 above the row.
    const float rowBottom = rect->pivot.y * rect->sizeDelta.y;
    const auto gridHeight = static_cast<float>(n * cellSize + (n - 1) * gap);
    heightAboveRow_ = std::max(0.0f, gridHeight - rect->sizeDelta.y);
    rect->sizeDelta.y = gridHeight;
    rect->pivot.y = rowBottom / gridHeight;
  }
  std::vector<GameObject*> cells;
  for (int i = 0; i < n * n; ++i) {
    GameObject& copy = Instantiate(letterBlock, transform().position(), 0, &transform());
    copy.name = "0" + std::to_string(i);
    cells.push_back(&copy);
    lettreBlocksList.emplace_back(copy.GetComponent<lettreBlock>());
  }
  std::vector<bool> lettered(cells.size(), false);
  // Puts a letter in a cell and marks it as taken. The object's name changes from its number to
  // the letter, even if the cell has no label.
  const auto give = [&](int index, char c) {
    GameObject& cell = *cells[static_cast<size_t>(index)];
    cell.name = std::string(1, c);
    if (auto* letter = cell.GetComponent<lettreBlock>(); letter && letter->label)
      letter->label->text = cell.name;
    lettered[static_cast<size_t>(index)] = true;
  };
  const auto open = [&](int row, int col) {
    return row >= 0 && row < n && col >= 0 && col < n && !lettered[static_cast<size_t>(row * n + col)];
  };

  // The word climbs from the last row towards the first, with sideways steps.
  int row = n - 1, col = Random::Range(0, n);
  for (size_t i = 0; i < wordGenerated.size(); ++i) {
    give(row * n + col, wordGenerated[i]);
    if (i + 1 == wordGenerated.size()) break;
    // The draw below repeats until it hits an open cell, so it would never end without this test.
    // No step goes down, so the row above is always still free and the path can get stuck only in
    // the top row.
    if (!open(row - 1, col) && !open(row, col - 1) && !open(row, col + 1)) {
      Debug::Log("Letter path boxed in: the word is too long for its grid");
      break;
    }
    int nextRow, nextCol;
    do {
      const int step = Random::Range(0, 3);
      nextRow = step == 0 ? row - 1 : row;
      nextCol = step == 1 ? col - 1 : step == 2 ? col + 1 : col;
    } while (!open(nextRow, nextCol));
    row = nextRow;
    col = nextCol;
  }

  // Fillers: all different, and none of the word's letters, so only the path spells it.
  std::string fillers;
  // Needs at least as many alphabet letters outside the word as there are cells to fill, or the
  // draw cannot end. A 5 by 5 grid with a word of 5 different letters takes 20 fillers from the 21
  // left.
  for (int index = 0; index < n * n; ++index) {
    if (lettered[static_cast<size_t>(index)]) continue;
    char c;
    do {
      c = alphabetChars[static_cast<size_t>(Random::Range(0, static_cast<int>(alphabetChars.size())))];
    } while (wordGenerated.find(c) != std::string::npos || fillers.find(c) != std::string::npos);
    fillers += c;
    give(index, c);
  }
}

// The tag goes at once, but the object stays for 5 seconds so that its label has time to fade over
// the hidden picture. The result is 10 whatever `points` says: the caller decides whether it is
// added or taken away.
int Blocks::ClearLetter(lettreBlock& letter, const char* points, Color tint, const Template& explosion) {
  GameObject& o = letter.gameObject();
  o.tag = "Untagged";
  if (letter.label) {
    letter.label->text = points;
    letter.label->color = tint;
    StartRoutine(plusTenAnimation(letter.label));
  }
  if (letter.img) letter.img->SetEnabled(false);
  Destroy(o, 5);
  if (explosion) Destroy(Instantiate(explosion, o.transform().position(), 0, nullptr), 3);
  return 10;
}

void Blocks::PlayFalseLettersAnimation() {
  letterRowFinished = true;
  int total = 0;
  for (lettreBlock* letter : gameObject().GetComponentsInChildren<lettreBlock>()) {
    const GameObject* o = &letter->gameObject();
    // Compares objects, not letters: the blocks listed in trueLetters stay, and each of the others
    // earns 10. A 3 by 3 grid with 4 blocks passed gives 50.
    const bool onPath = std::any_of(trueLetters.begin(), trueLetters.end(),
                                    [o](const Ref<GameObject>& passed) { return passed.get() == o; });
    if (!onPath) total += ClearLetter(*letter, "+10", plusTenScoreColor, falseLetterExplostionAnimation);
  }
  if (manager) manager->IncrementScoreForLetterBlock(total);
}

void Blocks::PlayAllLettersFalseAnimation() {
  letterRowFinished = true;
  int penalty = 0;
  for (lettreBlock* letter : gameObject().GetComponentsInChildren<lettreBlock>())
    penalty += ClearLetter(*letter, "-10", minusTenScoreColor, falseAllLettersExplostionAnimation);
  // The penalty is passed as a positive amount, 90 for a full 3 by 3 grid.
  if (manager) manager->DecreaseScore(penalty, minusTenScoreColor);
}

// Pairs boxes and numbers by index and stops at the shorter list; boxes beyond it keep what they
// had.
void Blocks::GenerateRandomNumbers(const std::vector<int>& numbers) {
  for (size_t i = 0; i < blocks.size() && i < numbers.size(); ++i) {
    Box* box = blocks[i].get();
    if (!box) continue;
    if (box->label) box->label->text = std::to_string(numbers[i]);
    box->myNumber = numbers[i];
  }
}

// A piece already being removed counts as gone. The result is also true before a generator has
// run, when both lists are empty, and EquationBlock removes its banner on true.
bool Blocks::IsEmpty() const {
  const auto standing = [](const auto& ref) { return ref && !ref->gameObject().isRemoving(); };
  return std::none_of(blocks.begin(), blocks.end(), standing) &&
         std::none_of(lettreBlocksList.begin(), lettreBlocksList.end(), standing);
}

void Blocks::ChangeBoxColors(Color c, int rightIndex) {
  // rightBoxPos is not ready when this method returns; it is filled in after the end of the frame.
  StartRoutine(GetRightBoxPos(rightIndex));
  const Color ink = NumberInkOn(c);
  for (auto& ref : blocks) {
    Box* box = ref.get();
    if (!box) continue;
    if (box->img) box->img->color = c;
    if (box->label) box->label->color = ink;
  }
}

Color Blocks::NumberInkOn(Color face) const {
  // Both contrasts are taken against the shaded face, and a tie goes to the light ink.
  return ContrastRatio(lightNumberInk, face * faceShade) >= ContrastRatio(darkNumberInk, face * faceShade)
             ? lightNumberInk
             : darkNumberInk;
}

Routine Blocks::GetRightBoxPos(int index) {
  co_await EndOfFrame();  // the layout has placed the boxes by now
  // A bad index leaves rightBoxPos at its previous value.
  if (index < 0 || static_cast<size_t>(index) >= blocks.size()) co_return;
  if (Box* box = blocks[static_cast<size_t>(index)].get()) rightBoxPos = box->transform().position();
}

void Blocks::PlayCorrectSolutionAnimation() {
  int total = 0;
  for (Box* box : gameObject().GetComponentsInChildren<Box>()) {
    GameObject& o = box->gameObject();
    // The right box is left standing and earns nothing, so a row of 5 gives 40. If
    // trueSolutionObject is not set, no box is spared.
    if (&o == trueSolutionObject.get()) continue;
    o.tag = "Untagged";
    if (auto* anim = o.GetComponent<Animator>()) anim->SetEnabled(false);
    if (box->label) {
      box->label->text = "+10";
      box->label->color = plusTenScoreColor;
      StartRoutine(plusTenAnimation(box->label));
    }
    if (box->img) box->img->SetEnabled(false);
    Destroy(o, 5);
    if (falseLetterExplostionAnimation) {
      Destroy(Instantiate(falseLetterExplostionAnimation, o.transform().position(), 0, nullptr), 3);
    }
    total += 10;
  }
  if (manager) manager->IncrementScoreForLetterBlock(total);
}

Routine Blocks::plusTenAnimation(Ref<Label> label) {
  if (!label) co_return;
  Transform& t = label->transform();
  t.SetLocalScale(t.localScale() * 1.5f);
  Vector2 scale = t.localScale();
  Color tint = label->color;
  // The label can be destroyed between frames, so it is checked again on each pass. Scale and
  // alpha both lose 1 a second: a label starting at scale 1 and full alpha jumps to 1.5 and is
  // gone after about a second, near 0.5.
  while (label && label->color.a > 0) {
    scale = scale - Vector2{Time::deltaTime(), Time::deltaTime()};
    label->transform().SetLocalScale(scale);
    tint.a -= Time::deltaTime();
    label->color = tint;
    co_await EndOfFrame();
  }
}

Routine Blocks::DestroyAfterPeriod(float seconds) {
  co_await Wait(seconds);
  Destroy(gameObject());
}
