#pragma once

#include "platform/core/template.h"

class Manager;
class Scene;

// The two bosses, what they shoot and the ship's bullet.
Template Boss1Template();
Template Boss2Template();
Template LazerTemplate();
Template FireStoneTemplate();
// Untagged: a "Bullet" tag would make it the Bullet pickup.
Template BulletTemplate();

// The boss spawner above the view and the spot where a boss stops, handed to the conductor.
void BuildBossSpawner(Scene& scene, Manager& manager);
