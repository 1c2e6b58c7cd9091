#pragma once

class GameObject;
class Scene;

// What both scenes stand on: the main camera, which carries the music, and the interface root,
// whose scale maps the reference resolution onto the camera's view.
GameObject& BuildCamera(Scene& scene);
GameObject& BuildCanvas(Scene& scene);
