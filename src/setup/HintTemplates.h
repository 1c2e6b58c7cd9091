#pragma once

class Manager;
class Scene;
class Touch;
class Transform;

// The first-run hints on the HUD, with their lines from assets/lists/hints.txt.
void BuildFirstHints(Scene& scene, Transform& hud, Manager& manager, Touch& touch);
