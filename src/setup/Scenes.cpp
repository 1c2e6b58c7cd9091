#include "setup/Scenes.h"

#include "platform/scenes.h"
#include "setup/GameScene.h"

void RegisterScenes() { SceneManager::Register(kMainGame, 1, BuildMainGame); }
