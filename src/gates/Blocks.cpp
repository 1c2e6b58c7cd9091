#include "gates/Blocks.h"

#include <algorithm>

#include "gates/Box.h"
#include "menu/UIManager.h"
#include "platform/anim.h"
#include "platform/game_object.h"
#include "platform/loop.h"
#include "run/Manager.h"

void Blocks::Awake() {
  manager = gameObject().GetComponentInParent<Manager>();
  if (manager) blocksNum = manager->blockslength;
}

void Blocks::Start() {
  myRig = GetComponent<Rigidbody2D>();
  StartRoutine(DestroyAfterPeriod(Manager::speed * 3));
}

void Blocks::FixedUpdate() {
  if (myRig) myRig->velocity = {0, -Manager::speed};
}

void Blocks::GenerateBlocks() {
  if (blocksNum <= 0) return;
  // Integer arithmetic, as the layout has always been: the divisions shave a few units.
  const int width = static_cast<int>(UIManager::refScreenSize.x);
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
    blocks.emplace_back(copy.GetComponent<Box>());
  }
}

void Blocks::GenerateRandomNumbers(const std::vector<int>& numbers) {
  for (size_t i = 0; i < blocks.size() && i < numbers.size(); ++i) {
    Box* box = blocks[i].get();
    if (!box) continue;
    if (box->label) box->label->text = std::to_string(numbers[i]);
    box->myNumber = numbers[i];
  }
}

bool Blocks::IsEmpty() const {
  return std::none_of(blocks.begin(), blocks.end(),
                      [](const Ref<Box>& box) { return box && !box->gameObject().isRemoving(); });
}

void Blocks::ChangeBoxColors(Color c, int rightIndex) {
  StartRoutine(GetRightBoxPos(rightIndex));
  const Color ink =
      ContrastRatio(lightNumberInk, c * faceShade) >= ContrastRatio(darkNumberInk, c * faceShade)
          ? lightNumberInk
          : darkNumberInk;
  for (auto& ref : blocks) {
    Box* box = ref.get();
    if (!box) continue;
    if (box->img) box->img->color = c;
    if (box->label) box->label->color = ink;
  }
}

Routine Blocks::GetRightBoxPos(int index) {
  co_await EndOfFrame();  // the layout has placed the boxes by now
  if (index < 0 || static_cast<size_t>(index) >= blocks.size()) co_return;
  if (Box* box = blocks[static_cast<size_t>(index)].get()) rightBoxPos = box->transform().position();
}

void Blocks::PlayCorrectSolutionAnimation() {
  int total = 0;
  for (Box* box : gameObject().GetComponentsInChildren<Box>()) {
    GameObject& o = box->gameObject();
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
