#include "setup/MenuScene.h"

#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/scene.h"
#include "setup/MenuLayout.h"
#include "setup/MenuPages.h"
#include "setup/SceneBasics.h"
#include "setup/SoundToggles.h"
#include "setup/Starfield.h"

GameObject& BuildMainMenu(Scene& scene) {
  using namespace menu;
  BuildCamera(scene);
  GameObject& canvas = BuildCanvas(scene);
  UIManager& ui = canvas.AddComponent<UIManager>();
  Animator& anim = canvas.AddComponent<Animator>();
  ui.myAnim = anim;
  // The sky drifts behind the menu at the speed the conductor sets.
  BuildStarfield(scene);

  BuildWalletBar(scene, canvas.transform(), ui);
  const GameServicesParts services = BuildGameServices(scene, canvas.transform(), ui, anim);
  GameObject& home = BuildHomePage(scene, canvas.transform(), ui, services.gpgs);
  BuildOptions(scene, canvas.transform(), ui);
  const ShipPreview preview = BuildShipPreview(scene, ui);
  GameObject& shop = BuildShopPage(scene, canvas.transform(), ui, preview);
  GameObject& upgrades = BuildUpgradesPage(scene, canvas.transform(), ui);

  BuildPopups(scene, canvas.transform(), {ui, anim, services});
  // Under the row of buttons along the bottom, clear of the settings list it answers.
  SettingNoticeLine(scene, canvas.transform(), ui, -895, kPopupsOrder + 1);
  AddMenuStates(anim, {home, shop, upgrades});
  BuildNotificationHandler(scene, ui);
  return canvas;
}
