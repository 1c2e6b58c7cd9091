/*
 * Keeps each of the two colour choices the same in three places: the mark on its button, the ship
 * preview and the store. A tap travels from the button to the preview and the store. The other way
 * round, a stored colour is matched to a button by name and then applied as if chosen, without a
 * tap. Both colours share one helper and differ only in the reference, sprite and key handed to
 * it.
 */
#include "menu/ColorChanger.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/ui.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "ship/LookNames.h"

namespace {

// Button names and stored values leave out the leading # that the parser needs.
std::optional<Color> ColorOfCode(std::string_view code) {
  return ColorUtility::ParseHtmlString("#" + std::string(code));
}

// The first active button under `panel`, in hierarchy order, whose name is the code of `color`.
GameObject* ButtonOfColor(GameObject& panel, Color color) {
  for (Button* button : panel.GetComponentsInChildren<Button>()) {
    // A name that gives no colour compares unequal to any colour, so such a button is passed over.
    if (ColorOfCode(button->gameObject().name) == color) return &button->gameObject();
  }
  return nullptr;
}

Image& MarkOf(GameObject& button) {
  return *button.transform().GetChild(0)->gameObject().GetComponent<Image>();
}

void ChangeColor(Ref<GameObject>& selectedBtn, SpriteRenderer& preview, std::string_view key,
                 bool isClicked) {
  // The old mark goes off before the new one comes on, so choosing the same button again leaves it
  // marked.
  if (selectedBtn) MarkOf(*selectedBtn).SetEnabled(false);
  // Without a click the caller has already put the button into selectedBtn.
  if (isClicked) selectedBtn = UI::lastTapped();
  if (!selectedBtn) return;
  MarkOf(*selectedBtn).SetEnabled(true);
  preview.color = selectedBtn->GetComponent<Image>()->color;
  // The name is stored rather than the colour, as it is the code that is parsed on the way back.
  PlayerPrefs::SetString(key, selectedBtn->name);
}

}  // namespace

void ColorChanger::Start() { CheckCorrectColors(); }

void ColorChanger::CheckCorrectColors() {
  primColSaved = StoredColor(Keys::PRIMARY_COLOR, kDefaultPrimaryColor);
  secoColSaved = StoredColor(Keys::SECONDARY_COLOR, kDefaultSecondaryColor);
}

void ColorChanger::PutSelectedImgToRightPlace() {
  CheckCorrectColors();
  // With no matching button the earlier selection stays as it was.
  if (GameObject* button = ButtonOfColor(*primColorPanel, primColSaved)) {
    primSelectedBtn = button;
    ChangePrimaryColor(false);
  }
  if (GameObject* button = ButtonOfColor(*seconColorPanel, secoColSaved)) {
    seconSelectedBtn = button;
    ChangeSecondaryColor(false);
  }
}

void ColorChanger::ChangePrimaryColor(bool isClicked) {
  ChangeColor(primSelectedBtn, *playerPrimColSprite, Keys::PRIMARY_COLOR, isClicked);
}

void ColorChanger::ChangeSecondaryColor(bool isClicked) {
  ChangeColor(seconSelectedBtn, *playerSecColSprite, Keys::SECONDARY_COLOR, isClicked);
}
