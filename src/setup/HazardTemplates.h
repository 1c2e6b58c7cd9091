#pragma once

#include "platform/core/template.h"

class CameraShake;
class Manager;
class ObstacleRespawner;
class Scene;

// The obstacles the spawner picks from. Every lethal part is a child tagged "Killable"; the
// obstacle's kind sits on its root.
Template SquareBandTemplate();
Template CircleObstacleTemplate();
Template BlackHoleTemplate();
Template AsteroidsTemplate();
// Tagged "ObsContainsPowUp": a power-up waits in a pocket of the cluster.
Template AsteroidsWithPowerUpTemplate();
Template PlanetObstacleTemplate();

// The volley of electric shocks: the sign that announces it and one shock.
Template WarningSignTemplate();
Template ElectricShockTemplate();

// The spawner above the top of the view, handed to the conductor; shakes the main camera.
ObstacleRespawner& BuildObstacleSpawner(Scene& scene, Manager& manager, CameraShake& camera);
