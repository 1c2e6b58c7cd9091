/*
 * Makes the pair of animator states that open and close a pop-up: both fade the dim and scale the
 * card under one "Popups/" path, and switch the whole object through its Active track.
 */
#include "setup/MenuLayout.h"

namespace menu {

namespace {

constexpr float kShowSeconds = 0.32f;
constexpr float kHideSeconds = 0.2f;

}  // namespace

AnimState PopupShown(const std::string& state, const std::string& popup, int onLayer) {
  const std::string path = "Popups/" + popup;
  return {state,
          kShowSeconds,
          false,
          {},
          {{path, AnimProperty::Active, {{0, 1}}},
           {path + "/Dim", AnimProperty::Alpha, {{0, 0}, {kShowSeconds * 0.6f, kDialogDim}}},
           {path + "/Card", AnimProperty::Scale, {{0, 0.82f}, {kShowSeconds, 1}}, Ease::OutBack}},
          {},
          onLayer};
}

AnimState PopupHidden(const std::string& state, const std::string& popup, int onLayer) {
  const std::string path = "Popups/" + popup;
  // Active keeps its 1 until 99% of the hide, 0.198 s of 0.2, so that the fade and the shrink are
  // seen before the object goes.
  return {state,
          kHideSeconds,
          false,
          {},
          {{path, AnimProperty::Active, {{0, 1}, {kHideSeconds * 0.99f, 1}, {kHideSeconds, 0}}},
           {path + "/Dim", AnimProperty::Alpha, {{0, kDialogDim}, {kHideSeconds, 0}}},
           {path + "/Card", AnimProperty::Scale, {{0, 1}, {kHideSeconds, 0.88f}}, Ease::InCubic}},
          {},
          onLayer};
}

}  // namespace menu
