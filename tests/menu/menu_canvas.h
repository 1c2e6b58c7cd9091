/*
 * Builds a small menu by hand in a given scene, so that shop parts can be tested against a real
 * conductor. The constructor creates the objects, adds the conductor and then hands it the labels
 * and panels; a test reads the outcome through the public pointers.
 */
#pragma once

#include "menu/UIManager.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"

// The menu's interface root as far as the shop's parts see it: a camera, the canvas with its
// conductor, the wallet labels, the small alert and the link panel. One reference unit is one pixel.
struct MenuCanvas {
  // These pointers free nothing and are of use only while the scene's objects exist.
  GameObject* root = nullptr;
  UIManager* conductor = nullptr;
  Label* coins = nullptr;
  Label* diamonds = nullptr;
  Label* alertTitle = nullptr;
  Label* alertMsg = nullptr;
  GameObject* levelBlock = nullptr;
  Label* linkTitle = nullptr;
  Label* linkMsg = nullptr;
  GameObject* linkBtn = nullptr;

  explicit MenuCanvas(Scene& s) {
    GameObject& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    root = &s.CreateObject("Canvas");
    // 1920 units at this scale make the canvas 10 world units tall, and 1080 make it 5.625 wide.
    root->transform().SetLocalScale({10.0f / 1920, 10.0f / 1920});
    root->AddComponent<RectTransform>().sizeDelta = {1080, 1920};
    root->AddComponent<CanvasScaler>();
    coins = &AddLabel("Coins");
    diamonds = &AddLabel("Diamonds");
    alertTitle = &AddLabel("AlertTitle");
    alertMsg = &AddLabel("AlertMsg");
    levelBlock = &s.CreateObject("LevelStuff", &root->transform());
    linkTitle = &AddLabel("LinkTitle");
    linkMsg = &AddLabel("LinkMsg");
    linkBtn = &s.CreateObject("Visit", &root->transform());
    linkBtn->SetActive(false);
    // The fields below are filled after AddComponent returns, so code that runs while the
    // component is being added finds them unset.
    conductor = &root->AddComponent<UIManager>();
    conductor->coinsAmountTxt = *coins;
    conductor->diamondAmountTxt = *diamonds;
    conductor->alertTitle = *alertTitle;
    conductor->alertMsg = *alertMsg;
    conductor->LevelStuffPanel = levelBlock;
    conductor->linkPanelTitleTxt = *linkTitle;
    conductor->linkMsgPanelTxt = *linkMsg;
    conductor->linkBtn = linkBtn;
  }

  // Without a parent the label goes directly under root, which must therefore exist before the
  // first call.
  Label& AddLabel(const char* name, Transform* parent = nullptr) {
    return root->scene().CreateObject(name, parent ? parent : &root->transform()).AddComponent<Label>();
  }
};
