#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/geometry.h"

// A picture of the game's art, by name: assets/art/NAME.svg, rendered at the size the screen needs.
struct Sprite {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const Sprite&) const = default;
};

// A picture made at run time (a screen capture): 24-bit RGB rows, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// How a trail or line is painted: a picture stretched along it, tinted.
struct Material {
  std::string name;
  Sprite texture;
  Color color = Color::White();
  bool operator==(const Material&) const = default;
};

class SpriteRenderer : public Component {
 public:
  Sprite sprite;
  Color color = Color::White();
  Vector2 size{1, 1};  // drawn size in the object's own units
  int sortingOrder = 0;
};

// A ribbon left behind a moving object, fading over `time` seconds.
class TrailRenderer : public Component {
 public:
  Material material;
  float widthMultiplier = 0.3f;
  float time = 0.5f;
  bool emitting = true;
  // Left-behind points drift at this velocity, so a trail streams away in a scrolling world.
  Vector2 drift;

  struct Point {
    Vector2 position;
    double born;
  };
  const std::deque<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }
  void EngineLateUpdate(float deltaTime) override;
  void OnDisable() override { points_.clear(); }

  int sortingOrder = 0;

 private:
  std::deque<Point> points_;
};

class LineRenderer : public Component {
 public:
  Material material;
  std::vector<Vector2> positions;
  // Otherwise the points are in the object's own space and move, turn and scale with it.
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  int sortingOrder = 0;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void SetPosition(int index, Vector2 p) { positions.at(static_cast<size_t>(index)) = p; }
};

// An orthographic camera looking down at the world; orthographicSize is half the view's height.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.043f, 0.063f, 0.188f, 1};

  // The camera tagged "MainCamera" in the active scene.
  static Camera* main();

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  float viewWidth() const;   // world units
  float viewHeight() const;  // world units
};
