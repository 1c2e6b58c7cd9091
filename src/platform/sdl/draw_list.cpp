/*
 * Walks the scene from its roots down and turns enabled visual components into one flat list for
 * drawing. Visit appends them in hierarchy order, handing the canvas order down the recursion, and
 * CollectDrawables then sorts by order number. The entries hold bare pointers, so the list must
 * not outlive the components it names.
 */
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <optional>

#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"

namespace {

// Which interface graphic a component is, if it is one we draw.
std::optional<DrawableKind> GraphicKind(const Component* component) {
  if (component->Is<Label>()) return DrawableKind::Label;
  if (component->Is<RawImage>()) return DrawableKind::RawImage;
  if (component->Is<Image>()) return DrawableKind::Image;
  return std::nullopt;
}

void Visit(const GameObject& object, int canvasOrder, std::vector<Drawable>& out) {
  // Returning before the loop over children hides the whole subtree, not just this object.
  if (!object.activeSelf() || object.isRemoving()) return;
  // The order is a by-value parameter, so a nested canvas changes it for its own object and
  // descendants while siblings keep the outer one.
  if (const Canvas* canvas = object.GetComponent<Canvas>()) canvasOrder = canvas->sortingOrder;
  const RectTransform* rect = nullptr;
  bool rectLooked = false;
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    const Component* component = c.get();
    if (const auto* sprite = component->As<SpriteRenderer>()) {
      out.push_back({sprite->sortingOrder, DrawableKind::Sprite, component, nullptr});
    } else if (const auto* trail = component->As<TrailRenderer>()) {
      out.push_back({trail->sortingOrder, DrawableKind::Trail, component, nullptr});
    } else if (const auto* line = component->As<LineRenderer>()) {
      out.push_back({line->sortingOrder, DrawableKind::Line, component, nullptr});
    } else if (const auto kind = GraphicKind(component)) {
      // The lookup may give null, so a separate flag records that it was done.
      if (!rectLooked) {
        rect = object.GetComponent<RectTransform>();
        rectLooked = true;
      }
      if (rect) out.push_back({canvasOrder, *kind, component, rect});
    }
  }
  for (const Transform* child : object.transform().children()) Visit(child->gameObject(), canvasOrder, out);
}

}  // namespace

void CollectDrawables(const Scene& scene, std::vector<Drawable>& out) {
  out.clear();
  for (const GameObject* root : scene.Roots()) Visit(*root, 0, out);
  // The sort must be stable: entries with equal orders keep the hierarchy order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Drawable& a, const Drawable& b) { return a.sortingOrder < b.sortingOrder; });
}
