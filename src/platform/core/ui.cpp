/*
 * Places interface rectangles by their anchors and turns the first touch into button clicks and
 * collider taps. Sizes are worked out from the parent's on each call, while a position is stored
 * as a local one when it is set. The main camera maps a touch to a world point, the topmost widget
 * there is found, and the nearest button at or above it in the hierarchy is pressed. That button
 * is remembered between calls until the touch ends or is canceled, or Reset is called.
 */
#include "platform/core/ui.h"

#include <cmath>

#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"

namespace {

const RectTransform* ParentRect(const Component& c) {
  const Transform* parent = c.transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

// The anchor point in the parent's local units, from which the anchored position is measured. In a
// 200 x 100 parent with a centred pivot, anchors at (1, 1) give (-100, -50) + (200, 100) = (100,
// 50), its top right corner.
Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect(*this);
  if (!parent) return {};
  const Vector2 parentSize = parent->size();
  const Vector2 parentMin = ::Scale(parent->pivot, parentSize) * -1.0f;
  return parentMin + ::Scale(Lerp(anchorMin, anchorMax, pivot), parentSize);
}

Vector2 RectTransform::anchoredPosition() const { return transform().localPosition() - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vector2 p) { transform().SetLocalPosition(AnchorReference() + p); }

Vector2 RectTransform::size() const {
  const RectTransform* parent = ParentRect(*this);
  if (!parent) return sizeDelta;
  // Anchors 0 and 1 in a 300 wide parent with a sizeDelta of -20 give 280; with equal anchors
  // sizeDelta is the whole size.
  return ::Scale(anchorMax - anchorMin, parent->size()) + sizeDelta;
}

Rect RectTransform::localRect() const {
  const Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rect RectTransform::worldRect() const {
  const Rect r = localRect();
  const Vector2 a = transform().TransformPoint({r.x, r.y});
  const Vector2 b = transform().TransformPoint({r.x + r.width, r.y + r.height});
  // A negative scale swaps the corners, hence the minimum and the absolute values.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

RectTransform& RectTransform::Anchor(Vector2 anchor, Vector2 position, Vector2 rectSize) {
  anchorMin = anchorMax = anchor;
  sizeDelta = rectSize;
  // Has to come after the anchors, which it reads.
  SetAnchoredPosition(position);
  return *this;
}

RectTransform& RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  // The size follows the parent from now on, but this position is worked out once from the pivots
  // as they are, so changing a pivot later shifts the rectangle off its parent.
  SetAnchoredPosition({0, 0});
  return *this;
}

void InFrontWhenShown::OnEnable() { transform().SetAsLastSibling(); }

void GridLayoutGroup::EngineLateUpdate(float /*deltaTime*/) { LayOut(); }

void GridLayoutGroup::LayOut() {
  std::vector<RectTransform*> cells;
  for (Transform* child : transform().children()) {
    GameObject& o = child->gameObject();
    if (!o.activeSelf() || o.isRemoving()) continue;
    if (auto* rt = o.GetComponent<RectTransform>()) cells.push_back(rt);
  }
  if (cells.empty()) return;
  const int n = static_cast<int>(cells.size());
  const int count = std::max(1, constraintCount);
  int columns = n;
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = std::min(count, n);
  } else if (constraint == GridConstraint::FixedRowCount) {
    // Rounded up: 5 cells with 4 rows asked for get 2 columns, which then fill only 3 rows.
    columns = (n + count - 1) / count;
  } else if (const auto* own = GetComponent<RectTransform>()) {
    const float width = own->size().x;
    // The last column needs no gap after it, so one spacing is added to the width: (320 + 10) /
    // (100 + 10) gives 3 columns.
    columns = std::clamp(static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))), 1, n);
  }
  const int rows = (n + columns - 1) / columns;
  const Vector2 total{columns * cellSize.x + (columns - 1) * spacing.x,
                      rows * cellSize.y + (rows - 1) * spacing.y};
  const auto* own = GetComponent<RectTransform>();
  // Local positions are measured from the pivot, so an off-centre pivot has to be allowed for.
  const Vector2 center = own ? own->localRect().center() : Vector2{};
  for (int i = 0; i < n; ++i) {
    const int col = i % columns, row = i / columns;
    RectTransform& rt = *cells[static_cast<size_t>(i)];
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = cellSize;
    // Cells fill from the top left: three 100 wide columns with gaps of 10 have their centres at
    // -110, 0 and 110. A short last row stays at the left.
    const Vector2 cell{-total.x / 2 + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                       total.y / 2 - row * (cellSize.y + spacing.y) - cellSize.y / 2};
    rt.transform().SetLocalPosition(center + cell);
  }
}

namespace {

struct PointerState {
  Ref<Button> pressed;
  Ref<GameObject> lastTapped;
};

PointerState& P() {
  static PointerState s;
  return s;
}

int CanvasOrderOf(const GameObject& o) {
  const Canvas* canvas = o.GetComponentInParent<Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

// The widget drawn on top at a world point: later in the hierarchy wins within one canvas order.
Graphic* TopWidgetAt(Scene& scene, Vector2 world) {
  Graphic* top = nullptr;
  int topOrder = 0;
  // A depth-first walk; roots and children are pushed in reverse so that they come off in
  // hierarchy order, parent before child.
  std::vector<GameObject*> stack;
  const auto roots = scene.Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->activeSelf() || o->isRemoving()) continue;
    for (const auto& c : o->components()) {
      auto* g = c->As<Graphic>();
      if (!g || !g->raycastTarget || !g->enabled()) continue;
      const auto* rt = o->GetComponent<RectTransform>();
      if (!rt) continue;
      // A widget folded to nothing by its own scale or an ancestor's is not there to be tapped, even
      // at the one point it shrank to.
      const Rect r = rt->worldRect();
      if (r.width <= 0 || r.height <= 0 || !r.Contains(world)) continue;
      const int order = CanvasOrderOf(*o);
      // Equality lets the later widget win within one order, while a lower order cannot replace a
      // higher one.
      if (!top || order >= topOrder) {
        top = g;
        topOrder = order;
      }
    }
    const auto& children = o->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }
  return top;
}

Button* TappableButtonAt(Scene& scene, Vector2 world) {
  Graphic* g = TopWidgetAt(scene, world);
  if (!g) return nullptr;
  Button* b = g->gameObject().GetComponentInParent<Button>();
  return b && b->interactable && b->isActiveAndEnabled() ? b : nullptr;
}

}  // namespace

bool UI::IsPointerOverWidget(Vector2 screenPosition) {
  Scene* scene = SceneManager::GetActiveScene();
  const Camera* camera = Camera::main();
  if (!scene || !camera) return false;
  return TopWidgetAt(*scene, camera->ScreenToWorldPoint(screenPosition).xy()) != nullptr;
}

const Button* UI::ButtonAt(Vector2 screenPosition) {
  Scene* scene = SceneManager::GetActiveScene();
  const Camera* camera = Camera::main();
  if (!scene || !camera) return nullptr;
  return TappableButtonAt(*scene, camera->ScreenToWorldPoint(screenPosition).xy());
}

bool UI::IsPointerOverWidget() {
  return Input::touchCount() > 0 && IsPointerOverWidget(Input::GetTouch(0).position);
}

GameObject* UI::lastTapped() { return P().lastTapped.get(); }

void UI::DispatchPointer(Scene& scene) {
  if (Input::touchCount() == 0) return;
  const TouchState touch = Input::GetTouch(0);
  const Camera* camera = Camera::main();
  if (!camera) return;
  const Vector2 world = camera->ScreenToWorldPoint(touch.position).xy();
  if (touch.phase == TouchPhase::Began) {
    Button* b = TappableButtonAt(scene, world);
    P().pressed = b;
    // Set on the press, even if the release makes no click; a press that hits no button leaves the
    // old value.
    if (b) P().lastTapped = Ref<GameObject>(b->gameObject());
    // Colliders are told whether or not a button was hit.
    for (Collider2D* collider : scene.physics().OverlapPoint(world)) {
      Ref<Collider2D> alive(collider);
      const auto& list = collider->gameObject().components();
      for (size_t i = 0; i < list.size() && alive; ++i) {
        if (list[i]->isActiveAndEnabled()) list[i]->OnMouseDown();
      }
    }
  } else if (touch.phase == TouchPhase::Ended) {
    Button* pressed = P().pressed.get();
    // Cleared before the click, so that the handler runs with no press pending.
    P().pressed.reset();
    // Asking again at the release drops the click when the touch has moved off, or the button is
    // now covered or takes no taps.
    if (pressed && TappableButtonAt(scene, world) == pressed && pressed->onClick) pressed->onClick();
  } else if (touch.phase == TouchPhase::Canceled) {
    P().pressed.reset();
  }
}

void UI::Reset() { P() = {}; }

namespace {
// The generation keeps a label that reuses a slot from picking up the rectangle of the one before
// it.
uint64_t KeyOf(const Label& label) { return uint64_t{label.slot()} << 32 | label.generation(); }
}  // namespace

std::unordered_map<uint64_t, Rect>& DrawnText::Drawn() {
  static std::unordered_map<uint64_t, Rect> drawn;
  return drawn;
}

// After this, a label gives nothing until it is recorded again.
void DrawnText::BeginFrame() { Drawn().clear(); }

void DrawnText::Record(const Label& label, const Rect& pixels) { Drawn()[KeyOf(label)] = pixels; }

std::optional<Rect> DrawnText::Of(const Label& label) {
  const auto it = Drawn().find(KeyOf(label));
  if (it == Drawn().end()) return std::nullopt;
  return it->second;
}
