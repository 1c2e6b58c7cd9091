#include "setup/GameScene.h"

#include <algorithm>
#include <tuple>

#include "hazards/CameraShake.h"
#include "menu/UIManager.h"
#include "platform/core/anim.h"
#include "platform/core/audio.h"
#include "platform/core/draw.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "run/Manager.h"
#include "setup/BossTemplates.h"
#include "setup/CanvasLayers.h"
#include "setup/Clips.h"
#include "setup/GateTemplates.h"
#include "setup/HazardTemplates.h"
#include "setup/HintTemplates.h"
#include "setup/HudDock.h"
#include "setup/Layout.h"
#include "setup/Lists.h"
#include "setup/Look.h"
#include "setup/NewBestHud.h"
#include "setup/PickupTemplates.h"
#include "setup/RunPanels.h"
#include "setup/SceneBasics.h"
#include "setup/ScorePopup.h"
#include "setup/ShipTemplates.h"
#include "setup/SoundToggles.h"
#include "setup/SponsorCard.h"
#include "setup/Starfield.h"
#include "setup/Widgets.h"
#include "ship/PlayerDistanceScoreCalcul.h"
#include "ship/PowerUpsSpawner.h"
#include "ship/Touch.h"

namespace {

constexpr int kHudOrder = 50;     // above the ship and the gates
constexpr int kPanelsOrder = 80;  // above the HUD

// The band at the top that the world passes under: solid night behind the score, the docked
// questions and the power-up bars, then a short fade.
constexpr float kHudBarHeight = 266;
constexpr float kHudFadeHeight = 24;

Image& BuildBand(Scene& scene, Transform& hud) {
  // Solid and without a picture, so that it is drawn as an opaque fill.
  Image& bar = MakeImage(scene, "TopBar", hud, {0.5f, 1}, {0, -kHudBarHeight / 2},
                         {look::kReferenceWidth, kHudBarHeight}, "", look::kNight.WithAlpha(1));
  MakeImage(scene, "Fade", bar.transform(), {0.5f, 0}, {0, -kHudFadeHeight / 2},
            {look::kReferenceWidth, kHudFadeHeight}, "hud_fade");
  return bar;
}

HudLines BuildScore(Scene& scene, Transform& hud, Manager& manager) {
  Label& score = MakeLabel(scene, "Score", hud, {0, 1}, {330, -90}, {540, 130}, 110);
  score.alignment = TextAlign::Left;
  score.text = "0";
  manager.scoreText = score;

  // "x1   best in 10" on one line: the caption ends where the number begins.
  constexpr float kLineY = -186, kLineHeight = 56;
  Label& multiplier = MakeLabel(scene, "Multiplier", hud, {0, 1}, {130, kLineY}, {140, kLineHeight}, 44,
                                look::kSecondaryText);
  multiplier.alignment = TextAlign::Left;
  manager.scoreMultiplayerTxt = multiplier;
  GameObject& remaining = MakeRect(scene, "RemainingScore", hud, {0, 1}, {350, kLineY}, {480, kLineHeight});
  const layout::Box captionBox{{100, 0}, {200, kLineHeight}};
  Label& caption = MakeLabel(scene, "Caption", remaining.transform(), {0, 0.5f}, captionBox.at,
                             captionBox.size, 44, look::kSecondaryText);
  caption.alignment = TextAlign::Right;
  caption.text = "best in";
  constexpr Vector2 kValue{240, kLineHeight};
  Label& value = MakeLabel(scene, "Value", remaining.transform(), {0, 0.5f},
                           layout::Beside(captionBox, layout::Side::Right, kValue, 10), kValue, 44,
                           look::kSecondaryText);
  value.alignment = TextAlign::Left;
  manager.remainingScoreTxt = value;

  Label& popup = MakeLabel(scene, "ScorePopup", hud, {0.5f, 0.5f}, {0, 380}, {900, 400}, 90);
  popup.color = Color{0.18f, 0.9f, 0.65f, 0};
  manager.motivationalScoreText = popup;
  return {score.gameObject(), multiplier.gameObject(), remaining, popup.gameObject()};
}

// The coin counter drops in from above the top edge while coins are being picked up, and stops
// inside the band, under the pause button: flush with the right edge, its way down passes beside
// the docked questions. It stops up to one step of its fall below its mark, and its pulse grows it:
// the mark is high enough that even then it stays clear of the boxes passing below.
void BuildCoinsPanel(Scene& scene, Transform& hud, Touch& touch) {
  constexpr float kX = -105;
  touch.hidePosPanel = MakeRect(scene, "CoinsPanelHidden", hud, {1, 1}, {kX, 90}, {10, 10});
  touch.showPosPanel = MakeRect(scene, "CoinsPanelShown", hud, {1, 1}, {kX, -200}, {10, 10});
  GameObject& panel = MakeRect(scene, "CoinsPanel", hud, {1, 1}, {kX, 90}, {200, 80});
  MakeImage(scene, "Back", panel.transform(), {0.5f, 0.5f}, {0, 0}, {200, 80}, "panel");
  MakeImage(scene, "Coin", panel.transform(), {0, 0.5f}, {44, 0}, {56, 56}, "coin");
  Label& count =
      MakeLabel(scene, "Count", panel.transform(), {0, 0.5f}, {132, 0}, {116, 72}, 52, look::kCoinGold);
  count.alignment = TextAlign::Left;
  count.text = "0";
  touch.coinsAmountText = count;
  Animator& anim = panel.AddComponent<Animator>();
  anim.AddState(clips::Pulse("CoinsCollectPanel", "", 1.15f, 0.2f));
  touch.coinsPanelAnim = anim;
}

void BuildTouchHint(Scene& scene, Transform& hud, Touch& touch) {
  GameObject& hint = MakeRect(scene, "TouchHint", hud, {0.5f, 0}, {0, 420}, {700, 420});
  Image& finger = MakeImage(scene, "Finger", hint.transform(), {0.5f, 0.5f}, {0, 70}, {190, 190},
                            "finger_hint", Color::White().WithAlpha(0.85f));
  Label& text =
      MakeLabel(scene, "Text", hint.transform(), {0.5f, 0}, {0, 40}, {900, 70}, 44, look::kSecondaryText);
  text.text = "hold to fly \xC2\xB7 pass the right answer";
  Animator& anim = hint.AddComponent<Animator>();
  AnimState pulse = clips::Pulse("Pulse", finger.gameObject(), 1.12f, 1.2f);
  pulse.loop = true;
  anim.AddState(std::move(pulse));
  anim.defaultState = "Pulse";
  touch.fingerTuto = hint;
}

struct Hud {
  GameObject& root;
  HudLines lines;
};

Hud BuildHud(Scene& scene, Transform& canvas, Manager& manager, Touch& touch) {
  GameObject& hud =
      MakeRect(scene, "HUD", canvas, {0.5f, 0.5f}, {0, 0}, {look::kReferenceWidth, look::kReferenceHeight});
  hud.AddComponent<Canvas>().sortingOrder = kHudOrder;
  Image& band = BuildBand(scene, hud.transform());
  const HudLines lines = BuildScore(scene, hud.transform(), manager);
  BuildQuestionDock(scene, hud.transform(), band);
  BuildCoinsPanel(scene, hud.transform(), touch);
  BuildTouchHint(scene, hud.transform(), touch);

  // In a row along the bottom of the band, under the score's line and left of the coin counter:
  // over the play area a bar would hide what falls under it.
  GameObject& bars = MakeRect(scene, "PowerUpBars", hud.transform(), {0, 1}, {460, -242}, {800, 48});
  auto& stack = bars.AddComponent<GridLayoutGroup>();
  stack.cellSize = {190, 48};
  stack.spacing = {10, 0};
  stack.constraint = GridConstraint::FixedRowCount;
  stack.constraintCount = 1;
  touch.PowerUpsBarsTransform = bars;
  touch.powerUpProgressBar = PowerUpBarTemplate();
  touch.ShieldImg = {"pow_shield"};
  touch.MagnetImg = {"pow_magnet"};
  touch.SlowMowImg = {"pow_slowmow"};
  touch.BoostImg = {"pow_boost"};
  touch.BulletImg = {"pow_bullet"};
  touch.EyeImg = {"pow_eye"};
  BuildFirstHints(scene, hud.transform(), manager, touch);
  return {hud, lines};
}

// Returns the conductor's animator, which the HUD and the run's end add their states to.
Animator& BuildConductor(Scene& scene, GameObject& canvas, Manager& manager) {
  manager.colors = ReadPalette("gate_palette.txt");
  manager.motivationalStrings = ReadList("motivational_words.txt");
  manager.wordListLength3 = ReadWordList("words3.txt", 3);
  manager.wordListLength4 = ReadWordList("words4.txt", 4);
  manager.wordListLength5 = ReadWordList("words5.txt", 5);
  manager.wordListLength6 = ReadWordList("words6.txt", 6);
  manager.destructionSound = {"explosion"};
  manager.collectSound = {"collect"};
  manager.coinCollectSound = {"coin"};
  manager.block = RowTemplate();
  manager.equationBlock = BannerTemplate();
  manager.explositionEffects = BurstTemplate();
  canvas.AddComponent<AudioSource>();
  Animator& anim = canvas.AddComponent<Animator>();
  // Rows and banners are made above the top edge and fall into view.
  manager.blocksPos =
      MakeRect(scene, "BlocksPos", canvas.transform(), {0.5f, 1}, {0, 300}, {look::kReferenceWidth, 10});
  manager.equationBlockPos = MakeRect(scene, "EquationBlockPos", canvas.transform(), {0.5f, 1}, {0, 690},
                                      {look::kReferenceWidth, 10});
  return anim;
}

// The conductor's states that move the HUD's lines: the best score's line and the score's pop-up.
void AddHudStates(Animator& anim, const HudLines& lines, Manager& manager) {
  for (auto [name, from, to] :
       {std::tuple{"ShowRemainingScore", 0.0f, 1.0f}, {"HideRemainingScore", 1.0f, 0.0f}}) {
    AnimState fade = clips::Fade(name, lines.remaining, from, to, 0.4f);
    fade.layer = canvas_layer::kRemainingScore;
    anim.AddState(std::move(fade));
  }
  AnimState scoreInc = clips::Burst("ScoreInc", lines.popup, 0.6f, 1.15f, 1.1f);
  scoreInc.layer = canvas_layer::kScorePopup;
  scoreInc.events.push_back({0, [conductor = Ref<Manager>(manager)] {
                               if (conductor) PlaceScorePopup(*conductor, kHudBarHeight + kHudFadeHeight);
                             }});
  anim.AddState(std::move(scoreInc));
}

// The power-up spawner above the top edge, the distance meter at the bottom one, and what the
// ship wears while a power-up runs.
void BuildPowerUps(Scene& scene, Manager& manager, Touch& touch) {
  GameObject& spawnerObject = scene.CreateObject("PowerUpsSpawner");
  spawnerObject.transform().SetPosition({0, look::kCameraHalfHeight + 1.5f});
  PowerUpsSpawner& spawner = spawnerObject.AddComponent<PowerUpsSpawner>();
  spawner.ranPowerUp = PowerUpPickups();
  // The conductor holds the spawner, while Touch below receives the meter and the effects.
  manager.powUpSpawner = spawner;

  GameObject& meterObject = scene.CreateObject("DistanceMeter");
  // Just below the bottom edge, half a unit off the whole distances a ship is usually placed at.
  meterObject.transform().SetPosition({0, -look::kCameraHalfHeight - 0.5f});
  meterObject.AddComponent<Rigidbody2D>();
  PlayerDistanceScoreCalcul& meter = meterObject.AddComponent<PlayerDistanceScoreCalcul>();
  meter.manager = manager;
  touch.maxPlayerDistanceScript = meter;

  touch.shieldEffect = ShieldEffectTemplate();
  touch.magnetEffect = MagnetEffectTemplate();
  touch.slowMowEffect = SlowMowEffectTemplate();
  touch.boostEffect = BoostEffectTemplate();
  touch.explosionEffect = ExplosionEffectTemplate();
  // Unlike the effects above, which are templates, the blur is built into the scene at once.
  touch.blurEffect = BuildBlurEffect(scene);
}

}  // namespace

GameObject& BuildMainGame(Scene& scene) {
  CameraShake& shake = BuildCamera(scene).AddComponent<CameraShake>();
  GameObject& canvas = BuildCanvas(scene);
  Manager& manager = canvas.AddComponent<Manager>();
  // Only the start-up that both scenes share runs here: settings and the reference size.
  UIManager& ui = canvas.AddComponent<UIManager>();
  Animator& conductor = BuildConductor(scene, canvas, manager);
  BuildObstacleSpawner(scene, manager, shake);
  BuildBossSpawner(scene, manager);

  GameObject& touchObject = scene.CreateObject("Touch");
  touchObject.AddComponent<AudioSource>();
  Touch& touch = touchObject.AddComponent<Touch>();
  touch.manager = manager;
  touch.playerPoint = ShipTemplate();
  touch.starEffect = BurstTemplate("spark", 1.2f);
  touch.collectionCoins = BurstTemplate("spark", 0.7f);
  touch.collectableSFX = {"powerup"};
  touch.bullet = BulletTemplate();
  BuildPowerUps(scene, manager, touch);
  // After the conductor and touch control: on a retry their first frames set the speed and clear
  // the last run's flag before the sky's first frame reads them.
  BuildStarfield(scene);

  const Hud hud = BuildHud(scene, canvas.transform(), manager, touch);
  AddHudStates(conductor, hud.lines, manager);
  BuildNewBestMoment(scene, hud.root.transform(), manager);
  manager.touch = touch;

  GameObject& panels = MakeRect(scene, "Panels", canvas.transform(), {0.5f, 0.5f}, {0, 0},
                                {look::kReferenceWidth, look::kReferenceHeight});
  panels.AddComponent<Canvas>().sortingOrder = kPanelsOrder;
  // Along the bottom edge, under the finger: the ship flies above it and the question never
  // comes down that far before it is answered.
  SettingNoticeLine(scene, canvas.transform(), ui, -885, kPanelsOrder + 1);
  BuildPauseUi(scene, panels.transform(), hud.root.transform(), manager, ui);
  const Popup secondChance = BuildSecondChancePanel(scene, panels.transform(), manager);
  const SummaryPanel summary = BuildSummaryPanel(scene, panels.transform(), manager, ui);
  GameObject& toast = BuildAchievementToast(scene, panels.transform(), manager);
  BuildSharing(scene, canvas.transform(), summary, hud.root, panels, manager);
  BuildRewardedVideo(scene, canvas.transform(), manager);
  AddRunEndStates(conductor, {secondChance, summary, toast, hud.lines});
  return canvas;
}
