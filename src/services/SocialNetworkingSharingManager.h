#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/draw.h"
#include "platform/core/ui.h"
#include "platform/os/share.h"

class Manager;

// Takes a square picture of the crash for the run summary, and shares it.
class SocialNetworkingSharingManager : public Component {
 public:
  static constexpr uint8_t boundsY = 2;  // world height that separates the three bands
  static constexpr const char* kFileName = "sharedImage.png";

  std::string subjectText;
  std::string bodyText;       // "{score}" in it becomes the final score
  Ref<Label> shareStatusTxt;  // tells the player where the picture went, or why it did not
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
  int sharedScore = 0;  // the score the picture shows, told in the shared message

  void TakeScreenShot(Manager& manager, Vector2 shipPosition, int finalScore,
                      const std::string& generatedEquation);
  Routine TakeScreenShotAndShare();
  void Enable_Disable_ScreenShot_Stuff(bool isEnabled);
  void Share();
  void Update() override;

 private:
  void ShowStatus(const std::string& text);
  std::string MessageWithScore() const;

  std::string savedAs_;  // the picture's place as the player reads it
  ShareSheet::Pending pendingShare_;
};
