/*
 * Assembles pop-up dialogs: MakePopup makes the root, dimming and card, and CardTitle and
 * CloseButton then add to the card it returns.
 */
#include "setup/Dialog.h"

#include "setup/Layout.h"
#include "setup/Look.h"
#include "setup/Widgets.h"

using layout::kMiddle;

Popup MakePopup(Scene& scene, Transform& parent, const std::string& name, Vector2 cardSize,
                const DialogLook& dialog) {
  GameObject& root =
      MakeRect(scene, name, parent, kMiddle, {0, 0}, {look::kReferenceWidth, look::kReferenceHeight});
  if (dialog.inFrontWhenShown) root.AddComponent<InFrontWhenShown>();
  MakeDim(scene, root.transform(), dialog.dim);
  GameObject& card = MakeRect(scene, "Card", root.transform(), kMiddle, dialog.cardAt, cardSize);
  MakeImage(scene, "Back", card.transform(), kMiddle, {0, 0}, cardSize, "panel_dialog");
  // Built hidden; whoever opens the dialog must activate the returned root, not the card.
  root.SetActive(false);
  return {root, card.transform()};
}

Label& CardTitle(Scene& scene, Transform& card, const std::string& text, float cardHeight,
                 const TitleLook& shape) {
  // Positions count from the card's middle, so a card 800 high with an inset of 80 puts the title
  // at 320.
  Label& title =
      MakeLabel(scene, "Title", card, kMiddle, {0, cardHeight / 2 - shape.inset}, shape.box, shape.fontSize);
  title.text = text;
  return title;
}

Button& CloseButton(Scene& scene, Transform& card, std::function<void()> onClick) {
  // Reads the size from the card itself, which must therefore have a RectTransform, as MakePopup's
  // cards do. A card of 900 by 1200 puts the button at (410, 560), 40 in from the top right
  // corner.
  const Vector2 cardSize = card.gameObject().GetComponent<RectTransform>()->sizeDelta;
  return IconButton(scene, "Close", card, kMiddle, {cardSize.x / 2 - 40, cardSize.y / 2 - 40}, 120,
                    "icon_close", std::move(onClick));
}
