/*
 * Registers the menu's animation states on one Animator: the page changes, the options list and
 * the cue for a waiting reward. A page state pairs a slide out with a slide in over the same 0.42
 * seconds, and ends with an event that switches off whatever has left. AddMenuStates is the one
 * entry point. The tracks name their targets by path, while the hiding events hold references
 * taken from Pages, so a renamed page object needs its paths changed here too. Pages, options and
 * reward each have a layer of their own.
 */
#include <string>
#include <vector>

#include "platform/core/anim.h"
#include "platform/core/game_object.h"
#include "setup/Look.h"
#include "setup/MenuLayout.h"
#include "setup/MenuPages.h"

namespace menu {

namespace {

constexpr float kSlide = 0.42f;
constexpr float kWidth = look::kReferenceWidth;

// A page slides in from one side, or out to one side and is hidden once it is gone.
AnimTrack SlideIn(const std::string& page, float fromX) {
  return {page, AnimProperty::PositionX, {{0, fromX}, {kSlide, 0}}, Ease::OutCubic};
}
AnimTrack SlideOut(const std::string& page, float toX) {
  return {page, AnimProperty::PositionX, {{0, 0}, {kSlide, toX}}, Ease::InOutCubic};
}
AnimTrack Shown(const std::string& page) { return {page, AnimProperty::Active, {{0, 1}}}; }
AnimTrack Hidden(const std::string& page) { return {page, AnimProperty::Active, {{0, 0}}}; }

// Fires at kSlide, the same moment the slide out reaches its last key, so a page stays visible for
// its whole exit. The list is moved into the callback because the event outlives this call, and a
// reference that tests false is skipped.
AnimEvent HideWhenGone(std::vector<Ref<GameObject>> gone) {
  return {kSlide, [gone = std::move(gone)] {
            for (const Ref<GameObject>& page : gone) {
              if (page) page->SetActive(false);
            }
          }};
}

AnimState PageState(const char* name, std::vector<AnimTrack> tracks, std::vector<AnimEvent> events) {
  return {name, kSlide, false, {}, std::move(tracks), std::move(events), layer::kPages};
}

// Going deeper sends the old page left and brings the new one in from the right; the returns
// mirror that. Each arriving page is switched on at time 0, since an earlier state's event may
// have left it inactive.
void AddPageStates(Animator& anim, const Pages& pages) {
  // Opening the shop also folds the options away.
  anim.AddState(PageState(
      "ShopShow", {SlideOut("Home", -kWidth), Shown("Shop"), SlideIn("Shop", kWidth), Hidden("Options")},
      {HideWhenGone({pages.home})}));
  anim.AddState(PageState("ReturnShopToMenu",
                          {SlideOut("Shop", kWidth), Shown("Home"), SlideIn("Home", -kWidth)},
                          {HideWhenGone({pages.shop})}));
  // The upgrades open from the shop or straight from home: whichever page shows slides away.
  anim.AddState(PageState("ShopToUpgradesMenu",
                          {SlideOut("Shop", -kWidth), SlideOut("Home", -kWidth), Shown("Upgrades"),
                           SlideIn("Upgrades", kWidth), Hidden("Options")},
                          {HideWhenGone({pages.shop, pages.home})}));
  anim.AddState(PageState("UpgradeToShop",
                          {SlideOut("Upgrades", kWidth), Shown("Shop"), SlideIn("Shop", -kWidth)},
                          {HideWhenGone({pages.upgrades})}));
  anim.AddState(
      PageState("ReturnUpgradeToMenu",
                {SlideOut("Upgrades", kWidth), Hidden("Shop"), Shown("Home"), SlideIn("Home", -kWidth)},
                {HideWhenGone({pages.upgrades})}));
}

void AddOptionsStates(Animator& anim) {
  constexpr float kSeconds = 0.3f;
  anim.AddState({"OptionsMenu",
                 kSeconds,
                 false,
                 {},
                 {Shown("Options"),
                  {"Options/List", AnimProperty::ScaleY, {{0, 0.3f}, {kSeconds, 1}}, Ease::OutBack},
                  {"Options/List", AnimProperty::Alpha, {{0, 0}, {kSeconds * 0.5f, 1}}}},
                 {},
                 layer::kOptions});
  // Takes 0.18 s. The Active key at 0.177 s holds the page on almost to the end, so the list is
  // seen shrinking before it goes.
  anim.AddState({"HideOptionsMenu",
                 kSeconds * 0.6f,
                 false,
                 {},
                 {{"Options/List", AnimProperty::ScaleY, {{0, 1}, {kSeconds * 0.6f, 0.3f}}, Ease::InCubic},
                  {"Options", AnimProperty::Active, {{0, 1}, {kSeconds * 0.59f, 1}, {kSeconds * 0.6f, 0}}}},
                 {},
                 layer::kOptions});
}

// While a reward waits to be collected, a dot lights on the home page's button and the collect
// button breathes.
void AddRewardStates(Animator& anim) {
  constexpr const char* kDot = "Home/Buttons/Daily/Dot";
  constexpr const char* kCollect = "Popups/DailyReward/Card/Collect";
  // Both scale tracks start and end at 1, so the loop repeats without a jump.
  anim.AddState({"RewardReady",
                 1.2f,
                 true,
                 {},
                 {Shown(kDot),
                  {kCollect, AnimProperty::Scale, {{0, 1}, {0.6f, 1.06f}, {1.2f, 1}}, Ease::InOutCubic},
                  {kDot, AnimProperty::Scale, {{0, 1}, {0.6f, 1.2f}, {1.2f, 1}}, Ease::InOutCubic}},
                 {},
                 layer::kRewardReady});
  // The breathing can be cut off anywhere up to 1.06, so this state puts the collect button back
  // to its plain scale as well as hiding the dot.
  anim.AddState({"RewardWaiting",
                 0.01f,
                 false,
                 {},
                 {Hidden(kDot), {kCollect, AnimProperty::Scale, {{0, 1}}}},
                 {},
                 layer::kRewardReady});
  anim.AddTransition({"canCollectReward", true, "RewardReady"});
  anim.AddTransition({"canCollectReward", false, "RewardWaiting"});
}

}  // namespace

void AddMenuStates(Animator& anim, const Pages& pages) {
  AddPageStates(anim, pages);
  AddOptionsStates(anim);
  AddRewardStates(anim);
}

}  // namespace menu
