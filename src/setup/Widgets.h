#pragma once

#include <functional>
#include <string>

#include "platform/core/scene.h"
#include "platform/core/ui.h"

// Small builders for interface objects, so that scene setups read as layouts.
GameObject& MakeRect(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size);
Label& MakeLabel(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, float fontSize, Color color = Color::White());
// A tappable picture; `onClick` runs when a tap that began on it ends on it.
Button& MakeButton(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const std::string& sprite, std::function<void()> onClick);
// A translucent cover over the whole interface that also takes the taps meant for what is below.
Image& MakeDim(Scene& scene, Transform& parent, float alpha);
Image& MakeImage(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, const std::string& sprite, Color color = Color::White());
// A pill button with a word on it, anchored at the middle of its parent.
Button& WordButton(Scene& scene, const char* name, Transform& parent, Vector2 position, Vector2 size,
                   const char* word, std::function<void()> onClick);
// A round button with an icon.
Button& IconButton(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 position,
                   float size, const char* icon, std::function<void()> onClick);
// A round button whose icon is the tapped picture, so that a toggle can show its state on it.
inline constexpr float kToggleSize = 150;
Image& ToggleButton(Scene& scene, const char* name, Transform& parent, Vector2 position, const char* icon,
                    std::function<void()> onClick);
