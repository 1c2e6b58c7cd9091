#include "setup/GameScene.h"

#include "platform/anim.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "run/Manager.h"
#include "setup/Lists.h"
#include "setup/Look.h"
#include "setup/Widgets.h"

namespace {

GameObject& BuildCamera(Scene& scene) {
  GameObject& o = scene.CreateObject("Main Camera");
  o.tag = "MainCamera";
  Camera& camera = o.AddComponent<Camera>();
  camera.orthographicSize = look::kCameraHalfHeight;
  camera.backgroundColor = look::kNight;
  AudioSource& music = o.AddComponent<AudioSource>();
  music.clip = {"music"};
  music.loop = true;
  music.playOnAwake = true;
  music.volume = 0.5f;
  music.SetEnabled(false);  // touch control switches it on with the first ship
  return o;
}

GameObject& BuildCanvas(Scene& scene) {
  GameObject& o = scene.CreateObject("Canvas");
  o.transform().SetLocalScale(Vector2{1, 1} * (2 * look::kCameraHalfHeight / look::kReferenceHeight));
  auto& rect = o.AddComponent<RectTransform>();
  rect.sizeDelta = {look::kReferenceWidth, look::kReferenceHeight};
  o.AddComponent<Canvas>();
  o.AddComponent<CanvasScaler>().referenceResolution = {look::kReferenceWidth, look::kReferenceHeight};
  return o;
}

AnimState Fade(const char* name, const char* path, float from, float to) {
  return {name, 0.4f, false, {}, {{path, AnimProperty::Alpha, {{0, from}, {0.4f, to}}}}, {}};
}

void BuildHud(Scene& scene, Transform& canvas, Manager& manager) {
  GameObject& hud = MakeRect(scene, "HUD", canvas, {0.5f, 0.5f}, {0, 0}, {look::kReferenceWidth, look::kReferenceHeight});
  Label& score = MakeLabel(scene, "Score", hud.transform(), {0, 1}, {330, -110}, {540, 130}, 110);
  score.alignment = TextAlign::Left;
  score.text = "0";
  manager.scoreText = score;

  Label& multiplier = MakeLabel(scene, "Multiplier", hud.transform(), {0, 1}, {130, -200}, {140, 60}, 44,
                                look::kSecondaryText);
  multiplier.alignment = TextAlign::Left;
  manager.scoreMultiplayerTxt = multiplier;

  GameObject& remaining = MakeRect(scene, "RemainingScore", hud.transform(), {0, 1}, {390, -200}, {380, 60});
  Label& caption = MakeLabel(scene, "Caption", remaining.transform(), {0, 0.5f}, {90, 0}, {180, 60}, 44,
                             look::kSecondaryText);
  caption.text = "best in";
  Label& value = MakeLabel(scene, "Value", remaining.transform(), {0, 0.5f}, {280, 0}, {200, 60}, 44,
                           look::kSecondaryText);
  value.alignment = TextAlign::Left;
  manager.remainingScoreTxt = value;

  Label& popup = MakeLabel(scene, "ScorePopup", hud.transform(), {0.5f, 0.5f}, {0, 420}, {900, 400}, 90);
  popup.color = Color{0.18f, 0.9f, 0.65f, 1};
  manager.motivationalScoreText = popup;
}

}  // namespace

void BuildMainGame(Scene& scene) {
  BuildCamera(scene);
  GameObject& canvas = BuildCanvas(scene);

  Manager& manager = canvas.AddComponent<Manager>();
  manager.colors = ReadPalette("gate_palette.txt");
  manager.motivationalStrings = ReadList("motivational_words.txt");
  manager.destructionSound = {"explosion"};
  canvas.AddComponent<AudioSource>();
  Animator& anim = canvas.AddComponent<Animator>();
  anim.AddState(Fade("ShowRemainingScore", "HUD/RemainingScore", 0, 1));
  anim.AddState(Fade("HideRemainingScore", "HUD/RemainingScore", 1, 0));

  // Rows and banners are made above the top edge and fall into view.
  manager.blocksPos = MakeRect(scene, "BlocksPos", canvas.transform(), {0.5f, 1}, {0, 300}, {look::kReferenceWidth, 10});
  manager.equationBlockPos =
      MakeRect(scene, "EquationBlockPos", canvas.transform(), {0.5f, 1}, {0, 700}, {look::kReferenceWidth, 10});

  BuildHud(scene, canvas.transform(), manager);
}
