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
