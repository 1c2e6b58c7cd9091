/*
 * Builds the next question: either an equation over a row of numbered boxes, or a word over a
 * letter grid. Each path first settles the text in generatedEquations, then GenerateEquationBlock
 * shows it on a banner. The equation path also fills nums with one right answer among wrong ones,
 * hands them to the row and empties the list for the next question. randColor is shared by the
 * banner and the equation row, so it has to be chosen before either is built.
 */
#include <algorithm>
#include <string>

#include "gates/Blocks.h"
#include "gates/EquationBlock.h"
#include "platform/core/random.h"
#include "platform/os/log.h"
#include "run/Manager.h"

void Manager::GenerateColor() {
  if (colors.empty()) return;  // the setup always gives a palette
  // The upper bound of the integer Range is exclusive, so the size itself is never drawn as an
  // index.
  randColor = colors[static_cast<size_t>(Random::Range(0, static_cast<int>(colors.size())))];
}

void Manager::GenerateBlock() {
  GenerateEquation();
  GenerateEquationBlock();
  if (!block || !blocksPos) return;  // the setup always gives both
  Transform& anchor = blocksPos->transform();
  GameObject& row = Instantiate(block, anchor.position(), 0, &anchor);
  newBlock = row;
  // Needs rightAnswer from GenerateEquation, and must run before the row takes nums and
  // indiceOfRightColor.
  GenerateList();
  if (auto* blocks = row.GetComponent<Blocks>()) {
    blocks->GenerateBlocks();
    blocks->GenerateRandomNumbers(nums);
    blocks->ChangeBoxColors(randColor, indiceOfRightColor);
    if (auto* banner = newEqBlock ? newEqBlock->GetComponent<EquationBlock>() : nullptr)
      banner->row = *blocks;
  }
  row.transform().SetPosition(anchor.position());
  // GenerateList appends, so leftovers would give the next row too many numbers and could let it
  // place the right answer among old ones.
  nums = {};
}

void Manager::GenerateLetterBlock() {
  if (!block || !blocksPos) return;
  Transform& anchor = blocksPos->transform();
  GameObject& row = Instantiate(block, anchor.position(), 0, &anchor);
  newBlock = row;
  GenerateWordForLetterBlock();
  Blocks* blocks = row.GetComponent<Blocks>();
  // The grid gets its word before GenerateLetterBlock runs, and the banner text is set before
  // GenerateEquationBlock reads it.
  if (blocks) blocks->wordGenerated = generatedWord;
  generatedEquations = generatedWord;
  if (blocks) blocks->GenerateLetterBlock();
  row.transform().SetPosition(anchor.position());
  GenerateEquationBlock();
  if (!blocks || !newEqBlock) return;
  // A grid is taller than an answer row: its banner goes up by the difference, to stay above it.
  const float lift = blocks->HeightAboveRow() * row.transform().lossyScale().y;
  // Comes after GenerateEquationBlock, which puts the banner on its anchor. The height is scaled
  // to world units: 2 at a scale of 0.5 lifts it by 1.
  newEqBlock->transform().SetPosition(newEqBlock->transform().position() + Vector2{0, lift});
  if (auto* banner = newEqBlock->GetComponent<EquationBlock>()) banner->row = *blocks;
}

// Picks a word length with equal odds, then a word of that length. A size of 3 allows 3 or 4
// letters, 4 allows 3 to 5, and 5 allows 4 to 6; another size keeps the previous word.
void Manager::GenerateWordForLetterBlock() {
  const std::vector<std::string>* list = nullptr;
  switch (shortletterBlocksNumber) {
    case 3:
      list = Random::Range(0, 2) == 1 ? &wordListLength4 : &wordListLength3;
      break;
    case 4: {
      const int r = Random::Range(0, 3);
      list = r == 2 ? &wordListLength5 : r == 1 ? &wordListLength4 : &wordListLength3;
      break;
    }
    case 5: {
      const int r = Random::Range(0, 3);
      list = r == 2 ? &wordListLength6 : r == 1 ? &wordListLength5 : &wordListLength4;
      break;
    }
    default:
      return;
  }
  if (list->empty()) return;  // the setup always fills the lists
  generatedWord = (*list)[static_cast<size_t>(Random::Range(0, static_cast<int>(list->size())))];
}

void Manager::GenerateEquationBlock() {
  if (!equationBlock || !equationBlockPos) return;
  Transform& anchor = equationBlockPos->transform();
  GameObject& banner = Instantiate(equationBlock, anchor.position(), 0, &anchor);
  newEqBlock = banner;
  if (auto* eq = banner.GetComponent<EquationBlock>()) {
    eq->ChangeText(generatedEquations);
    eq->ChangeBackGroundColor(randColor);
  }
  banner.transform().SetPosition(anchor.position());
}

// Sets rightAnswer and its text together, so the two always agree. maxValue itself is never drawn,
// and an unknown level logs a message and keeps the previous question.
void Manager::GenerateEquation() {
  const int a = Random::Range(minValue, maxValue);
  const int b = Random::Range(minValue, maxValue);
  const int c = Random::Range(minValue, maxValue);
  const std::string A = std::to_string(a), B = std::to_string(b), C = std::to_string(c);
  switch (level) {
    case 0:
      rightAnswer = a + b;
      generatedEquations = A + "+" + B;
      break;
    case 1: {
      // The number taken away comes from a third of the range: with limits 10 and 30 it is 3 to 9,
      // so the result is at least 1.
      const int e = Random::Range(minValue / 3, maxValue / 3);
      rightAnswer = a - e;
      generatedEquations = A + "-" + std::to_string(e);
      break;
    }
    case 2:
      rightAnswer = a + b + c;
      generatedEquations = A + "+" + B + "+" + C;
      break;
    case 3:
      rightAnswer = a + b - c;
      generatedEquations = A + "+" + B + "-" + C;
      break;
    case 4:
      rightAnswer = a * b;
      generatedEquations = A + "x" + B;
      break;
    case 5:
      rightAnswer = a * b + c;
      generatedEquations = A + "x" + B + "+" + C;
      break;
    case 6:
      rightAnswer = a * b - c;
      generatedEquations = A + "x" + B + "-" + C;
      break;
    case 7:
      rightAnswer = a * b * c;
      generatedEquations = A + "x" + B + "x" + C;
      break;
    default:
      Debug::Log("ERRORRRR!");
      break;
  }
}

// Fills every slot with a distinct wrong answer, then overwrites a random one with the right
// answer. Needs an empty nums and a blockslength of at least 1.
void Manager::GenerateList() {
  for (int i = 0; i < blockslength; ++i) {
    int candidate;
    do {
      // Offsets run from 1 to blockslength + 4, more values than slots, so the search for an
      // unused one can end. For an answer of 12 and 4 boxes, candidates are 13 to 20.
      candidate = rightAnswer + Random::Range(1, blockslength + 5);
    } while (candidate == rightAnswer || std::find(nums.begin(), nums.end(), candidate) != nums.end());
    nums.push_back(candidate);
  }
  const int p = Random::Range(0, static_cast<int>(nums.size()));
  indiceOfRightColor = static_cast<int16_t>(p);
  nums[static_cast<size_t>(p)] = rightAnswer;
}
