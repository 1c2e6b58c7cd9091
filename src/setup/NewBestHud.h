#pragma once

class Manager;
class Scene;
class Transform;

// "New best!" on the HUD's line of the best score, for the moment the run passes it.
void BuildNewBestMoment(Scene& scene, Transform& hud, Manager& manager);
