#include "setup/MenuLayout.h"

#include "setup/Look.h"
#include "setup/Widgets.h"

namespace menu {

namespace {

constexpr float kDimAlpha = 0.72f;
constexpr float kShowSeconds = 0.32f;
constexpr float kHideSeconds = 0.2f;

}  // namespace

Popup MakePopup(Scene& scene, Transform& popups, const std::string& name, Vector2 cardSize) {
  GameObject& root =
      MakeRect(scene, name, popups, kMiddle, {0, 0}, {look::kReferenceWidth, look::kReferenceHeight});
  // An alert raised from another pop-up shows over it.
  root.AddComponent<InFrontWhenShown>();
  MakeDim(scene, root.transform(), kDimAlpha);
  GameObject& card = MakeRect(scene, "Card", root.transform(), kMiddle, {0, 0}, cardSize);
  MakeImage(scene, "Back", card.transform(), kMiddle, {0, 0}, cardSize, "panel_dialog");
  root.SetActive(false);
  return {root, card.transform()};
}

Label& CardTitle(Scene& scene, Transform& card, const std::string& text, float cardHeight) {
  Label& title = MakeLabel(scene, "Title", card, kMiddle, {0, cardHeight / 2 - 110}, {760, 110}, 78);
  title.text = text;
  return title;
}

Button& CloseButton(Scene& scene, Transform& card, std::function<void()> onClick) {
  const Vector2 cardSize = card.gameObject().GetComponent<RectTransform>()->sizeDelta;
  return IconButton(scene, "Close", card, kMiddle, {cardSize.x / 2 - 40, cardSize.y / 2 - 40}, 120,
                    "icon_close", std::move(onClick));
}

AnimState PopupShown(const std::string& state, const std::string& popup, int onLayer) {
  const std::string path = "Popups/" + popup;
  return {state,
          kShowSeconds,
          false,
          {},
          {{path, AnimProperty::Active, {{0, 1}}},
           {path + "/Dim", AnimProperty::Alpha, {{0, 0}, {kShowSeconds * 0.6f, kDimAlpha}}},
           {path + "/Card", AnimProperty::Scale, {{0, 0.82f}, {kShowSeconds, 1}}, Ease::OutBack}},
          {},
          onLayer};
}

AnimState PopupHidden(const std::string& state, const std::string& popup, int onLayer) {
  const std::string path = "Popups/" + popup;
  return {state,
          kHideSeconds,
          false,
          {},
          {{path, AnimProperty::Active, {{0, 1}, {kHideSeconds * 0.99f, 1}, {kHideSeconds, 0}}},
           {path + "/Dim", AnimProperty::Alpha, {{0, kDimAlpha}, {kHideSeconds, 0}}},
           {path + "/Card", AnimProperty::Scale, {{0, 1}, {kHideSeconds, 0.88f}}, Ease::InCubic}},
          {},
          onLayer};
}

}  // namespace menu
