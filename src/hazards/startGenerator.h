#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/template.h"

// The starfield behind the play: scatters stars when the scene starts, sends new ones down from
// its own height while a run is live, and in the menu lets planets drift by as well. Every star
// and planet is its child, placed at a world x of its own.
class startGenerator : public Component {
 public:
  static constexpr float maxX = 3.0f;
  static constexpr float maxStarSize = 0.1f;
  static constexpr float maxPlanetSize = 0.4f;
  static constexpr float planetSpawnDecreaseRate = 0.05f;
  static constexpr int initStarsCount = 10;

  std::vector<Color> starColors;
  Template star;
  std::vector<Template> planets;
  float starSpawnTimer = 0.5f;
  float planetSpawnTimer = 7.0f;
  bool isSpawned = false;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void spawnStars();

 private:
  Routine SpawnPlanet();
  // A copy of the template under the generator, tinted with one of the colours and scaled.
  GameObject& Place(const Template& tmpl, Vector2 position, float smallest, float largest);
};
