#pragma once

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/physics.h"
#include "platform/core/template.h"
#include "platform/core/ui.h"

class Box;
class Manager;
class lettreBlock;

// A gate row: the boxes of an answer row (or the blocks of a letter grid) falling together.
// The row template carries the tag "blocks".
class Blocks : public Component {
 public:
  static constexpr int paddingLettreBlock = 120;  // the gaps of a row add up to about this

  Color plusTenScoreColor{0, 1, 0, 1};
  Color minusTenScoreColor{1, 0, 0, 1};
  // The numbers are drawn in whichever of the two reads better on the box's face, which is the
  // gate colour darkened by the box picture to about `faceShade`.
  Color lightNumberInk = Color::White();
  Color darkNumberInk = Color::Black();
  float faceShade = 1;
  std::vector<Ref<Box>> blocks;
  std::vector<Ref<lettreBlock>> lettreBlocksList;
  std::vector<Ref<GameObject>> trueLetters;
  Ref<GameObject> trueSolutionObject;
  Vector2 rightBoxPos{0, 0};
  Template block;
  Template letterBlock;
  Template falseLetterExplostionAnimation;
  Template falseAllLettersExplostionAnimation;
  int cellSize = 0;
  std::string wordGenerated;
  Ref<Manager> manager;
  Ref<Rigidbody2D> myRig;
  int blocksNum = 0;
  int lettreBlocksNum = 0;
  std::string alphabetChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // No box of the row is left.
  bool IsEmpty() const;

  // Set once the word is completed or failed: the row's blocks judge nothing any more.
  bool letterRowFinished = false;

  void GenerateBlocks();
  void GenerateLetterBlock();
  void PlayFalseLettersAnimation();
  void PlayAllLettersFalseAnimation();
  // How far a letter grid reaches above the top of an answer row, in the row's units.
  float HeightAboveRow() const { return heightAboveRow_; }
  void GenerateRandomNumbers(const std::vector<int>& numbers);
  void ChangeBoxColors(Color c, int rightIndex);
  // The number ink that reads best on a box face of this colour.
  Color NumberInkOn(Color face) const;
  Routine GetRightBoxPos(int index);
  void PlayCorrectSolutionAnimation();
  Routine plusTenAnimation(Ref<Label> label);
  Routine DestroyAfterPeriod(float seconds);

 private:
  // Clears a letter block away, showing what it counted for, and returns those points.
  int ClearLetter(lettreBlock& letter, const char* points, Color tint, const Template& explosion);

  float heightAboveRow_ = 0;
};
