#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ui.h"

class UIManager;

// The lock over one colour: lifted once the colour's quest key exists, and otherwise telling what
// unlocks it.
class ColorCheckAvailabilty : public Component {
 public:
  Ref<UIManager> uiManScript;
  Ref<Button> lockBtn;
  Ref<Button> colorSelectBtnl;
  Ref<Image> btnColor;
  std::string link;

  void Start() override;
  void ShowQuestMsgToUnlockColor(const std::string& msg);
  void ShowQuestLinkMsgToUnlockColor(const std::string& msg);
  // The quest sentence with its numbers and the closing words in the locked colour.
  std::string QuestText(const std::string& msg) const;
};
