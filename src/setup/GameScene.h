#pragma once

class GameObject;
class Scene;

// Builds the game scene: camera, interface root with the run conductor, anchors and the HUD.
// Returns the interface root.
GameObject& BuildMainGame(Scene& scene);
