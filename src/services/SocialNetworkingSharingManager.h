#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/draw.h"
#include "platform/ui.h"

class Manager;

// Takes a square picture of the crash for the run summary, and shares it.
class SocialNetworkingSharingManager : public Component {
 public:
  static constexpr uint8_t boundsY = 2;  // world height that separates the three bands
  static constexpr const char* kFileName = "sharedImage.png";

  std::string subjectText;
  std::string bodyText;
  Ref<RawImage> myCapture;
  Ref<RectTransform> AreaToBeCaptured;
  Ref<Label> finalScoreTxt_Bottom, finalScoreTxt_Top;
  Ref<Label> equationTxt_Bottom, equationTxt_Top;
  Ref<GameObject> equationsPanels;
  std::vector<Ref<GameObject>> stuffToHideWhileScreenShot;
  int32_t theWrongNumberIWentThrough = 0;
  Ref<Manager> man;
  Vector2 playerPos;
  std::shared_ptr<const Picture> caputredMoment;

  void TakeScreenShot(Manager& manager, Vector2 shipPosition, int finalScore,
                      const std::string& generatedEquation);
  Routine TakeScreenShotAndShare();
  void Enable_Disable_ScreenShot_Stuff(bool isEnabled);
  void Share();
};
