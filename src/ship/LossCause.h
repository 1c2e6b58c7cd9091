#pragma once

#include <string>

class GameObject;

// What ended a run: the killer's component, which the run line counts, and the words the summary
// says it in.
struct LossCause {
  std::string component;
  std::string words;
};

// The hazard or boss part the ship met, told by the component that makes it deadly or moves it.
LossCause CauseOfLoss(const GameObject& killer);
LossCause WrongBoxLoss(int taken, int answer);
