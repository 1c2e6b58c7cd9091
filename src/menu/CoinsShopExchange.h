#pragma once

#include "platform/core/component.h"

class UIManager;

// The coins panel's exchange buttons call this with their own amounts.
class CoinsShopExchange : public Component {
 public:
  Ref<UIManager> uiMan;

  void ExangeDiamonds(int amount);
};
