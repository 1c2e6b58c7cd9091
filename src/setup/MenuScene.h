#pragma once

class GameObject;
class Scene;

// Builds the menu scene: the wallet, the home page with its ship preview, the shop, the upgrades,
// the daily reward, the alerts and the credits, over the drifting sky. Returns the interface root.
GameObject& BuildMainMenu(Scene& scene);
