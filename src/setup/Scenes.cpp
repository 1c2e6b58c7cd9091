/*
 * Hands SceneManager the builder functions, with the menu at index 0.
 */
#include "setup/Scenes.h"

#include "platform/scenes.h"
#include "setup/GameScene.h"
#include "setup/MenuScene.h"

void RegisterScenes() {
  SceneManager::Register(kMainMenu, 0, BuildMainMenu);
  SceneManager::Register(kMainGame, 1, BuildMainGame);
}
