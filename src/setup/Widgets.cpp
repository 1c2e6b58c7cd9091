/*
 * Builds interface objects in layers: a bare rectangle, then a label or image on it, then a button
 * on an image, then buttons with a word or icon inside. Each builder parents its object at once
 * and returns a reference to the part a caller is likely to adjust. Taps depend on raycastTarget,
 * which plain images switch off and buttons switch on.
 */
#include "setup/Widgets.h"

#include "setup/Layout.h"

using layout::kMiddle;

GameObject& MakeRect(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size) {
  GameObject& o = scene.CreateObject(std::move(name), &parent);
  o.AddComponent<RectTransform>().Anchor(anchor, position, size);
  return o;
}

Label& MakeLabel(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, float fontSize, Color color) {
  Label& label = MakeRect(scene, std::move(name), parent, anchor, position, size).AddComponent<Label>();
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

Image& MakeImage(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, const std::string& sprite, Color color) {
  Image& image = MakeRect(scene, std::move(name), parent, anchor, position, size).AddComponent<Image>();
  image.sprite = {sprite};
  image.color = color;
  image.raycastTarget = false;  // decoration; buttons switch it back on
  return image;
}

Button& MakeButton(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& sprite, std::function<void()> onClick) {
  Image& image = MakeImage(scene, std::move(name), parent, anchor, position, size, sprite);
  image.raycastTarget = true;
  Button& button = image.gameObject().AddComponent<Button>();
  button.onClick = std::move(onClick);
  return button;
}

// Does not go through MakeImage, which would give it a fixed size and switch raycastTarget off.
// Here the rectangle stretches with its parent and the Image keeps its default raycastTarget.
Image& MakeDim(Scene& scene, Transform& parent, float alpha) {
  GameObject& o = scene.CreateObject("Dim", &parent);
  o.AddComponent<RectTransform>().Stretch();
  Image& dim = o.AddComponent<Image>();
  dim.color = Color{0.012f, 0.016f, 0.047f, alpha};
  return dim;
}

Button& WordButton(Scene& scene, const char* name, Transform& parent, Vector2 position, Vector2 size,
                   const char* word, std::function<void()> onClick) {
  Button& button =
      MakeButton(scene, name, parent, kMiddle, position, size, "button_pill", std::move(onClick));
  // The text scales with the button's height: a pill 100 units high gets a font size of 42.
  Label& label = MakeLabel(scene, "Text", button.transform(), kMiddle, {0, -4}, size, size.y * 0.42f);
  label.text = word;
  return button;
}

Button& IconButton(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 position,
                   float size, const char* icon, std::function<void()> onClick) {
  Button& button =
      MakeButton(scene, name, parent, anchor, position, {size, size}, "button_round", std::move(onClick));
  // Half the button's size, so 65 units on a button of 130. As a plain image it takes no taps,
  // which leaves them to the round button behind it.
  MakeImage(scene, "Icon", button.transform(), kMiddle, {0, 0}, {size * 0.5f, size * 0.5f}, icon);
  return button;
}

Image& ToggleButton(Scene& scene, const char* name, Transform& parent, Vector2 position, const char* icon,
                    std::function<void()> onClick) {
  // The round back is a plain image and takes no taps; the 78-unit icon inside it is the button.
  GameObject& back =
      MakeImage(scene, name, parent, kMiddle, position, {kToggleSize, kToggleSize}, "button_round")
          .gameObject();
  Button& button =
      MakeButton(scene, "Icon", back.transform(), kMiddle, {0, 0}, {78, 78}, icon, std::move(onClick));
  // Never null, since MakeButton adds the Button to the object that already holds the Image.
  return *button.GetComponent<Image>();
}
