#include "setup/Stages.h"

#include <algorithm>

#include "platform/scene.h"
#include "run/Manager.h"
#include "ship/Touch.h"

namespace {

constexpr Vector2 kShipAt{0, -3.3f};

void HoldGeneration(Manager& m) {
  m.StopAllRoutines();
  m.genAllFunctionCalled = true;
}

// A five by five grid whose last row is about to reach the ship.
void LetterGrid(Manager& m) {
  m.shortletterBlocksNumber = 5;
  m.GenerateColor();
  m.GenerateLetterBlock();
  if (m.newBlock) m.newBlock->transform().SetPosition(m.newBlock->transform().position() - Vector2{0, 6.2f});
  if (m.newEqBlock)
    m.newEqBlock->transform().SetPosition(m.newEqBlock->transform().position() - Vector2{0, 6.2f});
}

}  // namespace

const std::vector<std::string_view>& StageNames() {
  static const std::vector<std::string_view> names{"letters"};
  return names;
}

bool SetUpStage(Scene& scene, std::string_view name) {
  Manager* m = scene.FindObjectOfType<Manager>();
  Touch* touch = scene.FindObjectOfType<Touch>();
  const auto& names = StageNames();
  if (!m || !touch || std::find(names.begin(), names.end(), name) == names.end()) return false;
  if (!touch->player) touch->SpawnPlayerPoint(Vector3(kShipAt - Vector2{0, Touch::kShipOffset}));
  HoldGeneration(*m);
  if (name == "letters") LetterGrid(*m);
  return true;
}
