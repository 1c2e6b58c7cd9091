#pragma once

#include <string>

#include "platform/core/anim.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "setup/Dialog.h"
#include "setup/Layout.h"
#include "setup/Look.h"

class UIManager;

// What the menu's builders share: draw orders, the layers of the conductor's animator, and the
// pop-ups' show and hide states.
namespace menu {

using layout::kMiddle;
using layout::RowX;
using layout::VStack;

// The header of the shop and the upgrades page: a back button at the left, the title in the middle,
// and a row of buttons ending in the right-hand corner.
inline constexpr float kHeaderY = look::kReferenceHeight / 2 - 230;
inline constexpr float kHeaderButton = 120;
inline constexpr layout::Box kHeaderCorner{{440, kHeaderY}, {kHeaderButton, kHeaderButton}};
inline constexpr Vector2 kHeaderBack{-kHeaderCorner.at.x, kHeaderY};
// The middle of the header's right-hand button `fromCorner` places left of the corner.
inline Vector2 HeaderRight(int fromCorner) {
  layout::Box at = kHeaderCorner;
  for (int i = 0; i < fromCorner; ++i) at.at = layout::Beside(at, layout::Side::Left, at.size, 20);
  return at.at;
}

// Draw orders. The ship preview stands on the home page and the shop, in front of them; the
// upgrades page hides it, and pop-ups dim everything.
inline constexpr int kPagesOrder = 10;
inline constexpr int kPreviewOrder = 20;
inline constexpr int kUpgradesOrder = 30;
inline constexpr int kPopupsOrder = 60;
inline constexpr int kFireworksOrder = 70;

// Layers of the conductor's animator: what can show at the same time plays side by side.
namespace layer {
inline constexpr int kPages = 0;  // home, shop, upgrades: one replaces the other
inline constexpr int kOptions = 1;
inline constexpr int kRewardReady = 8;
inline constexpr int kFirstPopup = 10;  // each pop-up on one of its own, from here in drawing order
}  // namespace layer

// The shown and hidden states of a pop-up under "Popups/", on a layer of its own.
AnimState PopupShown(const std::string& state, const std::string& popup, int onLayer);
AnimState PopupHidden(const std::string& state, const std::string& popup, int onLayer);

}  // namespace menu
