#pragma once

#include <functional>
#include <string>

class GameObject;
class Scene;

// A named builder of a fresh object tree; Instantiate calls it and places the result.
struct Template {
  std::string name;
  std::function<GameObject&(Scene&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};
