#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

// Small builders for interface objects, so that scene setups read as layouts.
GameObject& MakeRect(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                     Vector2 size);
Label& MakeLabel(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, float fontSize, Color color = Color::White());
Image& MakeImage(Scene& scene, std::string name, Transform& parent, Vector2 anchor, Vector2 position,
                 Vector2 size, const std::string& sprite, Color color = Color::White());
