#pragma once

class Scene;

// Builds the game scene: camera, interface root with the run conductor, anchors and the HUD.
void BuildMainGame(Scene& scene);
