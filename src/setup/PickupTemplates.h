#pragma once

#include <vector>

#include "platform/core/template.h"

class GameObject;
class Scene;

// The six power-up pickups, in the order the spawner draws from: Shield, Magnet, SlowMow, Boost,
// Bullet (position 4, the boss fight's), Eye. Each root carries its kind as its tag.
std::vector<Template> PowerUpPickups();

// What the ship wears while a power-up runs, made at the ship and kept until the end timer.
Template ShieldEffectTemplate();
Template MagnetEffectTemplate();
Template SlowMowEffectTemplate();
// Flames streaming up along the effect's own axis; the Boost turns them to stream behind the ship.
Template BoostEffectTemplate();
// The blast of the end of a Boost, which clears the screen.
Template ExplosionEffectTemplate();
// The speed streaks shown during a Boost's fast phase: one scene object, hidden until then.
GameObject& BuildBlurEffect(Scene& scene);
