#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ui.h"

// The credits: the people who supported the game, in a new order at every opening.
class SupportivePplList : public Component {
 public:
  std::vector<std::string> pplList;
  Ref<Label> displayedTxt;

  void ScrumbleList();
};
