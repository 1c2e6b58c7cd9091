#pragma once

#include <vector>

class Component;
class RectTransform;
class Scene;

enum class DrawableKind { Sprite, Trail, Line, Image, RawImage, Label };

struct Drawable {
  int sortingOrder = 0;
  DrawableKind kind = DrawableKind::Sprite;
  const Component* component = nullptr;
  const RectTransform* rect = nullptr;  // interface graphics only
};

// Everything the scene shows this frame, back to front: by sorting order, then by hierarchy
// (depth first, parents before children, siblings in order). Interface graphics take the sorting
// order of their nearest canvas. Reuses the vector's storage.
void CollectDrawables(const Scene& scene, std::vector<Drawable>& out);
