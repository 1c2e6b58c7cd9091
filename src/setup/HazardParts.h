#pragma once

#include <span>
#include <string>

#include "platform/core/anim.h"
#include "platform/core/audio.h"
#include "platform/core/color.h"
#include "platform/core/draw.h"
#include "platform/core/scene.h"

// The pieces hazards are made of.
namespace hazard_parts {

// Over the stars and the rows, under the ship (whose layers start at 4).
inline constexpr int kOrder = 3;
inline constexpr float kCoinSize = 0.45f;

// A picture in the world.
SpriteRenderer& MakeSprite(Scene& scene, std::string name, Transform& parent, Vector2 at,
                           const std::string& picture, Vector2 size, Color color = Color::White());
// A round part that destroys the ship, a bullet or the end of a Boost removes.
GameObject& MakeKillable(Scene& scene, std::string name, Transform& parent, Vector2 at,
                         const std::string& picture, float size, float hitRadius);
// A group of coins that falls with the world by itself for its seven seconds, wherever it was made.
GameObject& MakeCoinGroup(Scene& scene, std::string name, Transform& parent, std::span<const Vector2> at);
// Plays a sound at a point of an animation, when sound effects are on.
AnimEvent SoundAt(float time, AudioSource& source, AudioClip clip);

}  // namespace hazard_parts
