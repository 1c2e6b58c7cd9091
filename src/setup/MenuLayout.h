#pragma once

#include <functional>
#include <string>

#include "platform/anim.h"
#include "platform/scene.h"
#include "platform/ui.h"

class UIManager;

// What the menu's builders share: draw orders, the layers of the conductor's animator, and the
// small stacks and pop-ups every panel is made of.
namespace menu {

inline constexpr Vector2 kMiddle{0.5f, 0.5f};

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
inline constexpr int kAlert = 2;
inline constexpr int kBigAlert = 3;
inline constexpr int kLinks = 4;
inline constexpr int kDailyReward = 5;
inline constexpr int kCredits = 6;
inline constexpr int kCoinsShop = 7;
inline constexpr int kRewardReady = 8;
inline constexpr int kLoading = 9;
inline constexpr int kLeaderboard = 10;
}  // namespace layer

// Places items one under another from `top` (y up, from the parent's middle), `gap` apart.
class Column {
 public:
  Column(float top, float gap) : next_(top), gap_(gap) {}
  // The middle of the next item of this height.
  float Place(float height) {
    const float middle = next_ - height / 2;
    next_ -= height + gap_;
    return middle;
  }
  void Skip(float height) { next_ -= height; }

 private:
  float next_, gap_;
};

// Places items side by side, centred on the parent's middle.
inline float RowX(int index, int count, float width, float gap) {
  const float span = static_cast<float>(count) * width + static_cast<float>(count - 1) * gap;
  return -span / 2 + width / 2 + static_cast<float>(index) * (width + gap);
}

// A pop-up: a dim over the whole interface that takes the taps meant for what is below, and a card
// in the middle. Hidden until its state shows it; the one shown last stands in front.
struct Popup {
  GameObject& root;
  Transform& card;
};
Popup MakePopup(Scene& scene, Transform& popups, const std::string& name, Vector2 cardSize);
// A card's title along its top edge.
Label& CardTitle(Scene& scene, Transform& card, const std::string& text, float cardHeight);
// A round close button at the card's top right corner.
Button& CloseButton(Scene& scene, Transform& card, std::function<void()> onClick);

// The shown and hidden states of a pop-up under "Popups/", on a layer of its own.
AnimState PopupShown(const std::string& state, const std::string& popup, int onLayer);
AnimState PopupHidden(const std::string& state, const std::string& popup, int onLayer);

}  // namespace menu
