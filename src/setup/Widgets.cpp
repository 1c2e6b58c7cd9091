#include "setup/Widgets.h"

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

Image& MakeDim(Scene& scene, Transform& parent, float alpha) {
  GameObject& o = scene.CreateObject("Dim", &parent);
  o.AddComponent<RectTransform>().Stretch();
  Image& dim = o.AddComponent<Image>();
  dim.color = Color{0.012f, 0.016f, 0.047f, alpha};
  return dim;
}
