#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/draw.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "support/game_fixture.h"

// An animation controller that knows the given states, so that a test can see which one played.
inline Animator& AddStates(GameObject& o, const std::vector<std::string>& states) {
  auto& anim = o.AddComponent<Animator>();
  for (const std::string& name : states) {
    AnimState state;
    state.name = name;
    state.length = 0.5f;
    anim.AddState(std::move(state));
  }
  return anim;
}

// The states the conductor plays on the menu's controller and on the ship preview.
inline const std::vector<std::string> kMenuStates{
    "ShopShow",        "ReturnShopToMenu",   "ShopToUpgradesMenu", "UpgradeToShop",   "ReturnUpgradeToMenu",
    "ShopToCoinsShop", "UpgradeToCoinsShop", "OptionsMenu",        "HideOptionsMenu", "ShowDailyReward",
    "HideDailyReward", "ShowCreditPanel",    "HideCreditPanel",    "ShowAlertMsg",    "HideAlertMsg",
    "BigAlertMsg",     "HideBigAlertMsg",    "ShowLinksPanel",     "HideLinksPanel"};
inline const std::vector<std::string> kPreviewStates{"Idle", "PlayerAnimationr",
                                                     "PlayerLeaveShopToMenuReturn"};

// Scenes holding a conductor on the interface root "Canvas" (1080 x 1920 units over the camera's
// view, so that a unit is a pixel of the test screen), a camera, and the menu's controller. `extra`
// adds and assigns what a test needs before the conductor wakes.
class ConductorTest : public EngineTest {
 protected:
  using Extra = std::function<void(Scene&, UIManager&)>;

  UIManager* conductor = nullptr;  // of the scene built last
  Animator* menu = nullptr;
  Transform* canvas = nullptr;

  void RegisterConductorScene(const std::string& name, int buildIndex, Extra extra = {}) {
    SceneManager::Register(name, buildIndex, [this, extra](Scene& s) {
      GameObject& cam = s.CreateObject("Main Camera");
      cam.tag = "MainCamera";
      cam.AddComponent<Camera>();
      GameObject& root = s.CreateObject("Canvas");
      root.transform().SetLocalScale({10.0f / 1920, 10.0f / 1920});
      root.AddComponent<RectTransform>().sizeDelta = {1080, 1920};
      root.AddComponent<CanvasScaler>();
      canvas = &root.transform();
      menu = &AddStates(s.CreateObject("Panels", canvas), kMenuStates);
      conductor = &root.AddComponent<UIManager>();
      conductor->myAnim = *menu;
      if (extra) extra(s, *conductor);
    });
  }

  Scene& OpenMenu(Extra extra = {}) {
    RegisterConductorScene("MainMenu", 0, std::move(extra));
    return SceneManager::Open("MainMenu");
  }

  Label& AddLabel(const std::string& name, const std::string& text = "") {
    GameObject& o = canvas->gameObject().scene().CreateObject(name, canvas);
    o.AddComponent<RectTransform>();
    Label& label = o.AddComponent<Label>();
    label.text = text;
    return label;
  }

  // A button at `position` (interface units from the centre) calling `onClick`.
  GameObject& AddButton(const std::string& name, Transform* parent, Vector2 position,
                        std::function<void()> onClick) {
    GameObject& o = canvas->gameObject().scene().CreateObject(name, parent);
    o.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, position, {120, 120});
    o.AddComponent<Image>();
    o.AddComponent<Button>().onClick = std::move(onClick);
    return o;
  }

  // A tap on the test screen at interface position `position`.
  void Tap(Vector2 position) {
    const Vector2 screen{540 + position.x, 960 + position.y};
    Press(screen);
    RunFrames(1);
    Release(screen);
    RunFrames(1);
  }
};
