/*
 * Registers each scene with a builder that first makes the scene, then lays the unsaved notice on
 * its canvas if saves are off.
 */
#include "setup/Scenes.h"

#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "setup/GameScene.h"
#include "setup/MenuScene.h"
#include "setup/SceneBasics.h"

void RegisterScenes(bool keepsSaves) {
  const auto withNotice = [keepsSaves](GameObject& (*build)(Scene&)) {
    // Captured by copy, so the builder stays valid after this function returns.
    return [keepsSaves, build](Scene& scene) {
      GameObject& canvas = build(scene);
      if (!keepsSaves) BuildUnsavedNotice(scene, canvas.transform());
    };
  };
  SceneManager::Register(kMainMenu, 0, withNotice(BuildMainMenu));
  SceneManager::Register(kMainGame, 1, withNotice(BuildMainGame));
}
