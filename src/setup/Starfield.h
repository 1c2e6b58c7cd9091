#pragma once

class GameObject;
class Scene;

// The starfield generator with its star and planet templates, at the top edge of the view. Either
// scene can have one: the generator itself works out whether planets belong there.
GameObject& BuildStarfield(Scene& scene);
