#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/geometry.h"

class Scene;

// The placement of an interface rectangle inside its parent's rectangle, in interface units.
// Its position is the object's local position; the anchors say what that position is relative to.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  Vector2 size() const;  // the rectangle's size, stretched anchors included
  // The rectangle in the object's own units, around its pivot.
  Rect localRect() const;
  // The rectangle's corners in world units (no rotation assumed).
  Rect worldRect() const;

  // Convenience for the scene setup: anchors at one point of the parent, then the position.
  RectTransform& Anchor(Vector2 anchor, Vector2 position, Vector2 rectSize);
  RectTransform& Stretch();

 private:
  Vector2 AnchorReference() const;
};

// The root of an interface: a draw order for everything under it up to the next canvas.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
};

// Maps the reference resolution onto the camera's view (set on the root "Canvas").
class CanvasScaler : public Component {
 public:
  Vector2 referenceResolution{1080, 1920};
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  Sprite sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool preserveAspect = false;
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<const Picture> texture;
};

enum class TextAlign { Left, Center, Right };

// Text with inline markup: <color=#RRGGBB[AA]>..</color> and <size=n>..</size>.
class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  std::string text;
  float fontSize = 60;  // interface units
  TextAlign alignment = TextAlign::Center;
  bool bold = true;
  bool wordWrap = false;  // long lines break at spaces to fit the rectangle's width
};

class Button : public Component {
 public:
  std::function<void()> onClick;
  bool interactable = true;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Lays its active children out in cells, centred in its rectangle, every frame.
class GridLayoutGroup : public Component {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void EngineLateUpdate(float deltaTime) override;
  void LayOut();
};

// Stands in front of its siblings each time it is shown: of the panels under one parent, the one
// opened last is drawn, and takes taps, over the others, whichever was built first.
class InFrontWhenShown : public Component {
 public:
  void OnEnable() override;
};

// Where the window's painter put each label's text in the last frame it drew, in game-area pixels
// from the top left: the ink, not the label's whole rectangle. Without a painter nothing is known.
class DrawnText {
 public:
  static void BeginFrame();
  static void Record(const Label& label, const Rect& pixels);
  static std::optional<Rect> Of(const Label& label);

 private:
  static std::unordered_map<uint64_t, Rect>& Drawn();
};

// The pointer side of the interface: hit tests, button clicks and the widget tapped last.
class UI {
 public:
  // Whether a screen point (pixels, origin lower left) is over an active widget that takes taps; a
  // widget that a scale of 0, its own or inherited, folds to nothing is not there.
  static bool IsPointerOverWidget(Vector2 screenPosition);
  static bool IsPointerOverWidget();  // the first touch, if any
  // The button a tap at this screen point would press: null over nothing, over a widget that
  // covers the button, or over a button that takes no taps now.
  static const Button* ButtonAt(Vector2 screenPosition);
  // The button tapped last, as the interface's selection: null until a button is tapped.
  static GameObject* lastTapped();
  // The frame loop's input stage: presses, clicks and taps on colliders.
  static void DispatchPointer(Scene& scene);
  static void Reset();
};
