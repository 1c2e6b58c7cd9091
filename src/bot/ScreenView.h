#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/geometry.h"

class Scene;

// What a player sees on the screen this frame, read from the same scene data the painter draws:
// texts, buttons, the numbered boxes, the letter blocks, the banners and the ship. Positions are pixels of
// the game's area from its top left corner (the window's letterbox bars not counted).
struct ScreenView {
  struct Text {
    std::string path;  // the object's place in the scene, from the root down
    Rect rect;
    std::string text;
  };
  struct ButtonSeen {
    std::string path;
    Rect rect;
    bool takesTap = false;  // a tap on its middle would press it
    std::string text;       // the first text drawn on it, if any
  };
  struct Gate {
    std::string text;  // a box's number or a banner's sum, as drawn
    Rect rect;
    Color color;
  };

  std::vector<Text> labels;
  std::vector<ButtonSeen> buttons;
  std::vector<Gate> boxes;
  std::vector<Gate> banners;
  std::vector<Gate> letters;  // the blocks of letter grids still in play, each with its letter
  // The top of the screen the HUD paints over: a banner under it cannot be read.
  std::optional<Rect> hudBand;
  // The questions the HUD itself shows (a coming row's sum or word) and where they are drawn.
  std::vector<Gate> docked;
  struct Hazard {
    // The obstacle's kind (its moving component's name), "shock" where a shock strikes from the
    // moment its marker shows, or "warning" for the sign before a volley, which harms nothing.
    std::string kind;
    Rect rect;            // what its trigger covers
    bool round = false;   // a disc in its rectangle, rather than all of it
    int harmlessFor = 0;  // frames from now before it can hurt: what a player reckons, not what it shows
    float vx = 0;         // how fast it slides sideways, pixels a frame, as a player has seen it move
    std::optional<Rect> picture = std::nullopt;  // where it draws itself, if it does: larger than what hurts
  };
  std::vector<Hazard> hazards;
  struct Thing {
    std::string tag;  // a pickup's power-up; "Coin" for a coin
    Rect rect;
  };
  std::vector<Thing> pickups;
  std::vector<Thing> coins;
  struct Boss {
    std::string name;  // its tag, "Boss1" or "Boss2"
    Rect rect;
    float health = 0;         // what its bar shows, 0 to 100
    bool charging = false;    // its muzzle glows: a beam is coming
    std::optional<Rect> bar;  // where its health bar shows
  };
  std::vector<Boss> bosses;
  struct Bar {
    std::string tag;  // the power-up it shows
    float fill = 0;   // 1 when full, 0 when empty
    Rect rect;        // the bar with its icon, in the HUD
  };
  std::vector<Bar> bars;
  // The coin counter of the run, while any of it is in the window.
  std::optional<Rect> coinChip;
  std::optional<Vector2> ship;
  // What the ship wears: the picture and the tint of its primary layer.
  struct Look {
    std::string picture;
    Color tint;
  };
  std::optional<Look> shipLook;

  static ScreenView Read(const Scene& scene);

  // The first button showing this text, whether or not it takes a tap now.
  const ButtonSeen* ButtonWithText(const std::string& text) const;
  // The first button of this object name that a tap would press now.
  const ButtonSeen* TappableButtonNamed(const std::string& name) const;
};
