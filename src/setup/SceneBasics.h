#pragma once

class GameObject;
class Scene;
class Transform;

// What both scenes stand on: the main camera, which carries the music, and the interface root,
// whose scale maps the reference resolution onto the camera's view.
GameObject& BuildCamera(Scene& scene);
GameObject& BuildCanvas(Scene& scene);
// A line along the top edge, over every panel and pop-up, for a copy of the game that keeps
// nothing of what is played: its empty wallet would otherwise look like a lost one.
void BuildUnsavedNotice(Scene& scene, Transform& canvas);
