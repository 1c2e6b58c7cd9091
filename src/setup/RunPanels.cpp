/*
 * Builds the interface around a run: the pause button and panel, the second chance offer, the game
 * over summary, the toast for a new colour and the sharing widgets. The builders bind buttons to
 * Manager, UIManager or the sharing component, and store the widgets that change during play in
 * Manager's or that component's fields. BuildSummaryPanel has to run before BuildSharing, which
 * puts the crash picture and its caption into the places the summary returns. AddRunEndStates
 * comes after the panels and the toast, since its tracks refer to those objects directly.
 */
#include "setup/RunPanels.h"

#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/core/scenes.h"
#include "platform/core/ui.h"
#include "run/Manager.h"
#include "run/SecondChanceCountdown.h"
#include "services/SocialNetworkingSharingManager.h"
#include "setup/CanvasLayers.h"
#include "setup/Clips.h"
#include "setup/Dialog.h"
#include "setup/Layout.h"
#include "setup/Look.h"
#include "setup/Scenes.h"
#include "setup/SoundToggles.h"
#include "setup/Widgets.h"

namespace {

using layout::kMiddle;

constexpr int kPreviewOrder = 90;  // above the summary's other widgets, below nothing that matters

// The run's panels show one at a time, each over the run, so none needs raising over another.
constexpr DialogLook kPanel{kDialogDim, {0, 0}, false};

// A title `inset` under the card's top edge, in large letters.
TitleLook RunTitle(float fontSize, float inset) { return {fontSize, inset, {900, fontSize * 1.3f}}; }

// The summary's way back into a run, on its card: the home and share buttons stand either side.
constexpr layout::Box kSummaryRetry{{0, -640}, {420, 170}};
// Home and share are placed beside Retry with these. Their centres fall at 210 + 45 + 75 = 330
// from the middle, so their outer edges at 405 stay 45 inside the 900 wide card.
constexpr float kSummaryRound = 150;
constexpr float kSummaryRoundGap = 45;
// The crash picture in the summary, a square.
constexpr float kCaptureSide = 470;
constexpr Color kLossCauseText{1, 0.71f, 0.74f, 1};  // #ffb5bd

// A "you have 💎 10" line: the caption ends just before the icon, the number starts just after it.
struct IconCountLine {
  const char* name;
  const char* caption;
  const char* icon;
  float y, fontSize, iconSize;
  float iconX;  // from the middle of the parent, so that caption and number share the line fairly
};

// Returns the number's label without text, for the caller to store where the amount is known.
Label& CaptionIconCount(Scene& scene, Transform& parent, const IconCountLine& line) {
  constexpr float kTextWidth = 300;
  // Callers reserve this same height in their column, written there as 44 + 16 and 38 + 16, so a
  // change to the 16 has to be made in all three places.
  const float height = line.fontSize + 16;
  const float gap = line.iconSize / 4;
  // For the "you have" line, with an icon of 48 at x 30, the icon spans 6 to 54 and the gap is 12.
  // The caption's box therefore ends at -6 and the number's begins at 66. Their alignments, right
  // and left, keep both texts against the icon whatever their length.
  const float iconLeft = line.iconX - line.iconSize / 2, iconRight = line.iconX + line.iconSize / 2;
  GameObject& row = MakeRect(scene, line.name, parent, kMiddle, {0, line.y}, {2 * kTextWidth, height});
  Label& caption = MakeLabel(scene, "Caption", row.transform(), kMiddle, {iconLeft - gap - kTextWidth / 2, 0},
                             {kTextWidth, height}, line.fontSize, look::kSecondaryText);
  caption.alignment = TextAlign::Right;
  caption.text = line.caption;
  MakeImage(scene, "Icon", row.transform(), kMiddle, {line.iconX, 0}, {line.iconSize, line.iconSize},
            line.icon);
  Label& count = MakeLabel(scene, "Count", row.transform(), kMiddle, {iconRight + gap + kTextWidth / 2, 0},
                           {kTextWidth, height}, line.fontSize, look::kSecondaryText);
  count.alignment = TextAlign::Left;
  return count;
}

// The entrance shared by the second chance offer and the summary. The panel is on from time 0 and
// only its card pops, from 0.7 past full size to 1.05 and back to 1.
AnimState Show(const char* name, GameObject& panel, Transform& card) {
  return {name,
          0.35f,
          false,
          {},
          {{panel, AnimProperty::Active, {{0, 1}}},
           {card.gameObject(), AnimProperty::Scale, {{0, 0.7f}, {0.25f, 1.05f}, {0.35f, 1}}}},
          {},
          canvas_layer::kRunEndPanels};
}

}  // namespace

void BuildPauseUi(Scene& scene, Transform& panels, Transform& hud, Manager& manager, UIManager& settings) {
  // Anchored to the HUD's top right corner, so the negative offsets lead inwards. Manager receives
  // the button's game object and not the Button itself.
  manager.pauseBtn =
      IconButton(scene, "PauseButton", hud, {1, 1}, {-100, -100}, 120, "icon_pause", [&manager] {
        manager.PauseBtn();
      }).gameObject();

  constexpr Vector2 kCard{820, 980};
  Popup pause = MakePopup(scene, panels, "PausePanel", kCard, kPanel);
  GameObject& panel = pause.root;
  GameObject& card = pause.card.gameObject();
  CardTitle(scene, card.transform(), "PAUSED", kCard.y, RunTitle(110, 160));

  // Under the title: what the player owns, the way back into the run, and a row of round buttons.
  layout::VStack column(225);
  // Place reserves a height and returns the centre for it, working downwards, so these calls have
  // to stay in the order the lines appear on the card.
  const layout::Box diamond{{-60, column.Place(70)}, {70, 70}};
  MakeImage(scene, "Diamond", card.transform(), kMiddle, diamond.at, diamond.size, "diamond");
  constexpr Vector2 kCount{140, 70};
  // The icon spans -95 to -25, and with the gap of 15 the number starts at -10. It is aligned
  // left, so more digits grow away from the icon.
  const Vector2 countAt = layout::Beside(diamond, layout::Side::Right, kCount, 15) + Vector2{0, -4};
  Label& diamonds = MakeLabel(scene, "Diamonds", card.transform(), kMiddle, countAt, kCount, 60);
  diamonds.alignment = TextAlign::Left;
  manager.diamondsPausedAmountTxt = diamonds;

  column.Skip(50);
  WordButton(scene, "Resume", card.transform(), {0, column.Place(170)}, {520, 170}, "RESUME",
             [&manager] { manager.ResumeBtn(); });

  // One row of round buttons: the ways out of the run, then the settings.
  constexpr int kRound = 4;
  constexpr float kRoundSize = 150, kRoundGap = 30;
  column.Skip(90);
  // Placed once for the whole row; a call for each button would stack them one below another.
  const float kRoundY = column.Place(kRoundSize);
  // Four buttons of 150 with three gaps of 30 take 690 of the card's 820. The count goes into
  // every x, so a further button needs kRound raised as well as an index of its own.
  const auto at = [kRoundY](int index) {
    return Vector2{layout::RowX(index, kRound, kRoundSize, kRoundGap), kRoundY};
  };
  // Home and Retry go through UIManager, as they do on the summary, while Resume goes to Manager.
  IconButton(scene, "Home", card.transform(), kMiddle, at(0), kRoundSize, "icon_home",
             [&settings] { settings.Home(); });
  IconButton(scene, "Retry", card.transform(), kMiddle, at(1), kRoundSize, "icon_retry",
             [&settings] { settings.RetryBtn(); });
  MusicToggle(scene, card.transform(), at(2), settings);
  SoundsToggle(scene, card.transform(), at(3), settings);
  manager.pausePanel = panel;
}

Popup BuildSecondChancePanel(Scene& scene, Transform& panels, Manager& manager) {
  constexpr Vector2 kCard{820, 1060};
  Popup chance = MakePopup(scene, panels, "SecondChancePanel", kCard, kPanel);
  GameObject& panel = chance.root;
  GameObject& card = chance.card.gameObject();
  CardTitle(scene, card.transform(), "SECOND CHANCE?", kCard.y, RunTitle(72, 140));

  // The component sits on the panel's root and needs both of its fields; the label follows once it
  // has been made below.
  auto& countdown = panel.AddComponent<SecondChanceCountdown>();
  countdown.manager = manager;
  layout::VStack column(310);
  Label& seconds = MakeLabel(scene, "Countdown", card.transform(), kMiddle, {0, column.Place(220)},
                             {300, 220}, 200, Color{0.18f, 0.9f, 0.65f, 1});
  countdown.label = seconds;

  column.Skip(25);
  // The 3 is plain text and is not read from Manager, so the button has to be edited by hand if
  // the price of a revival changes. The diamond after it is placed from the button's right edge.
  Button& diamonds = WordButton(scene, "ReviveDiamonds", card.transform(), {0, column.Place(170)}, {560, 170},
                                "REVIVE   3", [&manager] { manager.ReviveUsingDimaonds(); });
  MakeImage(scene, "Diamond", diamonds.transform(), {1, 0.5f}, {-92, 2}, {64, 64}, "diamond");
  manager.reviveDiamondsBtn = diamonds;
  column.Skip(15);
  const float ownedY = column.Place(44 + 16);
  manager.diamondsAmountTxt =
      CaptionIconCount(scene, card.transform(), {"Owned", "you have", "diamond", ownedY, 44, 48, 30});

  column.Skip(35);
  Button& video = MakeButton(scene, "ReviveVideo", card.transform(), kMiddle, {0, column.Place(150)},
                             {150, 150}, "button_video", [&manager] { manager.ReviveUsingAdsBtn(); });
  video.interactable = false;  // until a rewarded video is ready
  // The fading is separate from the flag above, so making the button available involves its colour
  // as well as interactable.
  video.GetComponent<Image>()->color = {1, 1, 1, 0.5f};
  manager.reviveAdsBtn = video;

  column.Skip(30);
  // The last line of the column: it ends at -485, which leaves 45 above the lower edge of the 1060
  // high card.
  Button& decline = MakeButton(scene, "NoThanks", card.transform(), kMiddle, {0, column.Place(90)}, {360, 90},
                               "", [&manager] { manager.Lose_After_Second_Chance(); });
  // A clear picture leaves only the words to be seen, while the button keeps its full 360 by 90
  // area.
  decline.GetComponent<Image>()->color = Color::Clear();
  Label& no =
      MakeLabel(scene, "Text", decline.transform(), kMiddle, {0, 0}, {360, 90}, 50, look::kSecondaryText);
  no.text = "No thanks";
  return chance;
}

// Makes the summary with its values still blank. Scores, coins, level and cause are reached
// through Manager's fields; the returned struct carries the parts that the animations and the
// sharing builder work on.
SummaryPanel BuildSummaryPanel(Scene& scene, Transform& panels, Manager& manager, UIManager& conductor) {
  constexpr Vector2 kCard{900, 1640};
  // Unlike the other two panels, the card is offset by 40, which widens the band below it where
  // the achievement toast appears.
  Popup summary = MakePopup(scene, panels, "LosePanel", kCard, {0.8f, {0, 40}, false});
  GameObject& panel = summary.root;
  GameObject& card = summary.card.gameObject();
  CardTitle(scene, card.transform(), "GAME OVER", kCard.y, RunTitle(96, 100));

  // Under the title, top down; each line's room before it given where the line is made.
  layout::VStack column(665);
  Label& finalScore =
      MakeLabel(scene, "FinalScore", card.transform(), kMiddle, {0, column.Place(150)}, {700, 150}, 150);
  manager.finalScoreText = finalScore;
  column.Skip(-5);
  Label& best = MakeLabel(scene, "Best", card.transform(), kMiddle, {0, column.Place(60)}, {700, 60}, 50,
                          look::kSecondaryText);
  manager.bestScoreText = best;
  Label& newBest = MakeLabel(scene, "NewBest", card.transform(), kMiddle, {0, column.Place(48)}, {700, 48},
                             44, look::kCoinGold);
  newBest.text = "New best!";
  // Hidden until a run earns it. Its 48 of height stay reserved in the column, so the lines below
  // do not move when it appears.
  newBest.gameObject().SetActive(false);
  manager.newBestMark = newBest.gameObject();

  // The crash picture sits between the score and the level (the sharing component fills it). It has
  // a layer of its own so that, enlarged, it covers what is below it.
  column.Skip(10);
  GameObject& slot = MakeRect(scene, "CaptureSlot", card.transform(), kMiddle,
                              {0, column.Place(kCaptureSide)}, {kCaptureSide, kCaptureSide});
  slot.AddComponent<Canvas>().sortingOrder = kPreviewOrder;
  column.Skip(12);
  GameObject& caption =
      MakeRect(scene, "CaptureCaption", card.transform(), kMiddle, {0, column.Place(56)}, {560, 56});
  // What ended the run, under its picture.
  Label& cause = MakeLabel(scene, "LossCause", card.transform(), kMiddle, {0, column.Place(52)}, {840, 52},
                           38, kLossCauseText);
  manager.lossCauseTxt = cause;

  column.Skip(12);
  // Placed once and used twice, as caption and number share the line. The caption's box ends at
  // -10 and the number's starts at 10, so the texts meet around the middle.
  const float levelY = column.Place(50);

  Label& levelCaption = MakeLabel(scene, "LevelCaption", card.transform(), kMiddle, {-150, levelY}, {280, 50},
                                  40, look::kSecondaryText);
  levelCaption.alignment = TextAlign::Right;
  levelCaption.text = "LEVEL";
  Label& levelText = MakeLabel(scene, "LevelNumber", card.transform(), kMiddle, {150, levelY}, {280, 50}, 46);
  levelText.alignment = TextAlign::Left;
  manager.reachLevelTxt = levelText;
  column.Skip(13);
  GameObject& level = MakeRect(scene, "Level", card.transform(), kMiddle, {0, column.Place(44)}, {560, 44});
  MakeImage(scene, "Back", level.transform(), kMiddle, {0, 0}, {560, 44}, "bar_bg");
  // The picture is made at the bar's full size and shown in part by the horizontal fill, so
  // progress changes the fill and not the width.
  Image& fill = MakeImage(scene, "Fill", level.transform(), kMiddle, {0, 0}, {560, 44}, "bar_fill",
                          Color{0.42f, 0.31f, 0.88f, 1});
  fill.fillMethod = FillMethod::Horizontal;
  manager.levelProgressBar = fill;

  column.Skip(10);
  GameObject& coins = MakeRect(scene, "Coins", card.transform(), kMiddle, {0, column.Place(96)}, {560, 96});
  MakeImage(scene, "Coin", coins.transform(), kMiddle, {-120, 0}, {80, 80}, "coin");
  // The box starts at 110 - 180 = -70, just past the coin's right edge at -80, and the number
  // grows to the right from there.
  Label& wallet =
      MakeLabel(scene, "Wallet", coins.transform(), kMiddle, {110, 0}, {360, 96}, 80, look::kCoinGold);
  wallet.alignment = TextAlign::Left;
  manager.finalCoinsText = wallet;
  column.Skip(8);
  const float runCoinsY = column.Place(38 + 16);
  manager.coinsText =
      CaptionIconCount(scene, card.transform(), {"RunCoins", "picked up", "coin", runCoinsY, 38, 40, 25});

  column.Skip(10);
  Button& skip = MakeButton(scene, "Skip", card.transform(), kMiddle, {0, column.Place(70)}, {240, 70},
                            "panel", [&manager] { manager.SkipCoinsAnimation(); });
  Label& skipText =
      MakeLabel(scene, "Text", skip.transform(), kMiddle, {0, 0}, {240, 70}, 36, look::kSecondaryText);
  skipText.text = "SKIP";
  manager.skipCoinsBtn = skip.gameObject();

  // Retry is at a fixed place, not in the column, and the two meet exactly: the lines and skips
  // above add up to 1220 and bring the column from 665 down to -555, which is the top of this 170
  // high button centred at -640. Any line added or enlarged above has to take its room from
  // another.
  WordButton(scene, "Retry", card.transform(), kSummaryRetry.at, kSummaryRetry.size, "RETRY",
             [&conductor] { conductor.RetryBtn(); });
  const Vector2 homeAt =
      layout::Beside(kSummaryRetry, layout::Side::Left, {kSummaryRound, kSummaryRound}, kSummaryRoundGap);
  IconButton(scene, "Home", card.transform(), kMiddle, homeAt, kSummaryRound, "icon_home",
             [&conductor] { conductor.Home(); });
  manager.LosePanel = panel;
  // The values are matched to the struct's members by position. The card, the slot and the caption
  // are all Transforms, so swapping two of them would still compile.
  return {panel, card.transform(), slot.transform(), caption.transform(), level, wallet.gameObject()};
}

// Registers the states that show and hide the end-of-run panels, and the pulses, preview and toast
// that play over them. States are identified by name, so the spellings here have to stay the same
// as where they are used.
void AddRunEndStates(Animator& anim, const RunEndTargets& targets) {
  GameObject& secondChance = targets.secondChance.root;
  const SummaryPanel& summary = targets.summary;
  GameObject& slot = summary.captureSlot.gameObject();
  anim.AddState(Show("SecondChangePanel", secondChance, targets.secondChance.card));
  anim.AddState({"HideSecondChance",
                 0.01f,
                 false,
                 {},
                 {{secondChance, AnimProperty::Active, {{0, 0}}}},
                 {},
                 canvas_layer::kRunEndPanels});
  // Only true has a transition: a revival closes the offer, and nothing here is tied to the value
  // going back to false.
  anim.AddTransition({"isRevived", true, "HideSecondChance"});
  AnimState gameOver = Show("GameOver", summary.root, summary.card);
  // The summary can follow an offer that is still open, for instance after "No thanks", so it
  // switches that panel off itself.
  gameOver.tracks.push_back({secondChance, AnimProperty::Active, {{0, 0}}});
  // The summary has its own lines; the run's would show through its dim, under its title.
  for (GameObject* line : {&targets.hud.score, &targets.hud.remaining, &targets.hud.multiplier})
    gameOver.tracks.push_back({*line, AnimProperty::Active, {{0, 0}}});
  anim.AddState(std::move(gameOver));
  // Taken off the layer the panels use, since the bar pulses while the summary is showing. The
  // target is the bar's holder, so background and fill swell together.
  AnimState levelUp = clips::Pulse("LevelUpAnmation", summary.level, 1.15f, 0.3f);
  levelUp.layer = canvas_layer::kLevelUp;
  anim.AddState(std::move(levelUp));
  // Two names for one look: either of them makes the wallet's number swell for a quarter of a
  // second.
  for (const char* name : {"FinalCoinsIncrement", "FinalScoreCoinsIncrement"}) {
    AnimState pulse = clips::Pulse(name, summary.wallet, 1.1f, 0.25f);
    pulse.layer = canvas_layer::kCoinCounts;
    anim.AddState(std::move(pulse));
  }
  // Enlarges the slot from 470 to 752, still narrower than the 900 wide card. Scaling the slot and
  // not the picture takes everything inside it along, and the slot's own Canvas keeps it drawn
  // over the lines below.
  anim.AddState({"ShowPreview",
                 0.25f,
                 false,
                 {},
                 {{slot, AnimProperty::Scale, {{0, 1}, {0.25f, 1.6f}}}},
                 {},
                 canvas_layer::kPreview});
  // Starts from the 1.6 that ShowPreview ends on; change the two together or the picture will
  // jump.
  anim.AddState({"HidePreview",
                 0.25f,
                 false,
                 {},
                 {{slot, AnimProperty::Scale, {{0, 1.6f}, {0.25f, 1}}}},
                 {},
                 canvas_layer::kPreview});
  anim.AddTransition({"isPreviewScreenShot", true, "ShowPreview"});
  anim.AddTransition({"isPreviewScreenShot", false, "HidePreview"});
  // Fades in over 0.3 s, holds until 2.5 s and has faded out by 3 s, the moment the toast is
  // switched off.
  anim.AddState({"ColorUnlockedAchivment",
                 3.0f,
                 false,
                 {},
                 {{targets.toast, AnimProperty::Active, {{0, 1}, {2.9f, 1}, {3.0f, 0}}},
                  {targets.toast, AnimProperty::Alpha, {{0, 0}, {0.3f, 1}, {2.5f, 1}, {3.0f, 0}}}},
                 {},
                 canvas_layer::kAchievement});
}

// A child of the panels and not of the summary's card, so the card's entrance does not scale it.
// Its 150 of height, centred 88 above the bottom edge, covers 13 to 163.
GameObject& BuildAchievementToast(Scene& scene, Transform& panels, Manager& manager) {
  // In the band under the summary's card, which is on screen whenever a colour is unlocked.
  GameObject& toast = MakeRect(scene, "Achievement", panels, {0.5f, 0}, {0, 88}, {760, 150});
  MakeImage(scene, "Back", toast.transform(), kMiddle, {0, 0}, {760, 150}, "panel");
  // The new colour shown on the ship it is for.
  manager.colorUnlockedAchivmentColor =
      MakeImage(scene, "Colour", toast.transform(), {0, 0.5f}, {90, 0}, {96, 96}, "ship_primary");
  Label& text = MakeLabel(scene, "Text", toast.transform(), kMiddle, {60, 0}, {560, 120}, 46);
  text.text = "New colour unlocked!";
  // Stays off until the "ColorUnlockedAchivment" state turns it on.
  toast.SetActive(false);
  return toast;
}

// The hud and panels arguments serve only as things to hide while the picture is taken; the
// widgets themselves go on the canvas and into the summary.
void BuildSharing(Scene& scene, Transform& canvas, const SummaryPanel& summary, GameObject& hud,
                  GameObject& panels, Manager& manager) {
  Transform& card = summary.card;
  // Hung on the canvas and not under the panels, because the panels are among the things this
  // component hides.
  GameObject& o = scene.CreateObject("Sharing", &canvas);
  auto& sharing = o.AddComponent<SocialNetworkingSharingManager>();
  sharing.subjectText = "My Sumfall run";
  sharing.bodyText = "I scored {score} in Sumfall before I crashed. Can you pass more sums than me?";
  manager.socialNetworkManager = sharing;

  // Fills the slot and is its child, so the preview animation enlarges it too.
  GameObject& picture =
      MakeRect(scene, "Capture", summary.captureSlot, kMiddle, {0, 0}, {kCaptureSide, kCaptureSide});
  RawImage& raw = picture.AddComponent<RawImage>();
  // The picture is also the button that opens and closes the preview, so it has to receive
  // presses.
  raw.raycastTarget = true;
  picture.AddComponent<Button>().onClick = [&manager] { manager.Display_HideScreenShowPreview(); };
  sharing.myCapture = raw;

  Transform& caption = summary.captureCaption;
  Label& scoreCaption =
      MakeLabel(scene, "ScoreCaption", caption, {0, 0.5f}, {70, 0}, {140, 56}, 34, look::kSecondaryText);
  scoreCaption.alignment = TextAlign::Left;
  scoreCaption.text = "SCORE";
  Label& score = MakeLabel(scene, "Score", caption, {0, 0.5f}, {240, 0}, {180, 56}, 44);
  score.alignment = TextAlign::Left;
  sharing.finalScoreTxt_Top = score;
  // Anchored to the strip's right edge and aligned right, while the score runs from the left. The
  // two boxes overlap between 160 and 330 of the strip's 560, so it is the opposite alignment that
  // keeps the texts apart.
  GameObject& equations = MakeRect(scene, "Equations", caption, {1, 0.5f}, {-200, 0}, {400, 56});
  Label& equation = MakeLabel(scene, "Equation", equations.transform(), kMiddle, {0, 0}, {400, 56}, 44,
                              Color{1, 0.42f, 0.5f, 1});
  equation.alignment = TextAlign::Right;
  sharing.equationTxt_Bottom = equation;
  sharing.equationsPanels = equations;

  constexpr Vector2 kStatus{860, 76};
  // Takes the last free space on the card: Retry ends at -725, and this box runs from -732 to
  // -808, 12 above the card's lower edge at -820.
  Label& status = MakeLabel(scene, "ShareStatus", card, kMiddle,
                            layout::Beside(kSummaryRetry, layout::Side::Below, kStatus, 7), kStatus, 30,
                            look::kSecondaryText);
  sharing.shareStatusTxt = status;
  const Vector2 shareAt =
      layout::Beside(kSummaryRetry, layout::Side::Right, {kSummaryRound, kSummaryRound}, kSummaryRoundGap);
  IconButton(scene, "Share", card, kMiddle, shareAt, kSummaryRound, "icon_share",
             [&sharing] { sharing.Share(); });

  // The capture frame: a square as wide as the interface, shown only while the picture is taken.
  GameObject& area = MakeRect(scene, "CaptureFrame", canvas, kMiddle, {0, 0},
                              {look::kReferenceWidth, look::kReferenceWidth});
  Image& frame = area.AddComponent<Image>();
  frame.sprite = {"capture_frame"};
  // The frame spans the whole width, so it must not take presses meant for what lies under it.
  frame.raycastTarget = false;
  area.SetActive(false);
  // The frame's rectangle also tells the sharing component which part of the screen to take.
  sharing.AreaToBeCaptured = area.GetComponent<RectTransform>();
  // The crash itself, without the score display or the dialog that pops up over it.
  for (GameObject* hidden : {&hud, &panels}) sharing.stuffToHideWhileScreenShot.emplace_back(hidden);
}
