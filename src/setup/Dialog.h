#pragma once

#include <functional>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/ui.h"

// The dialogs of both scenes, the menu's pop-ups and the run's panels: a dim over the whole interface
// that takes the taps meant for what is below, and a card with a title and, on most, a close button.

// How dark the dim is once shown; the pop-ups' show and hide states fade it to and from this.
inline constexpr float kDialogDim = 0.72f;

struct DialogLook {
  float dim = kDialogDim;
  Vector2 cardAt{0, 0};  // from the middle of the interface
  // Over the other dialogs of the same parent each time it shows: an alert raised from another
  // pop-up shows over it.
  bool inFrontWhenShown = true;
};

// The dialog's root (named `name`, hidden until something shows it) and its card ("Card").
struct Popup {
  GameObject& root;
  Transform& card;
};
Popup MakePopup(Scene& scene, Transform& parent, const std::string& name, Vector2 cardSize,
                const DialogLook& dialog = {});

struct TitleLook {
  float fontSize = 78;
  float inset = 110;  // from the card's top edge to the title's middle
  Vector2 box{760, 110};
};
// A card's title along its top edge.
Label& CardTitle(Scene& scene, Transform& card, const std::string& text, float cardHeight,
                 const TitleLook& shape = {});
// A round close button at the card's top right corner.
Button& CloseButton(Scene& scene, Transform& card, std::function<void()> onClick);
