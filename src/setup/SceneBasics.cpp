#include "setup/SceneBasics.h"

#include "platform/core/audio.h"
#include "platform/core/draw.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "setup/Look.h"
#include "setup/Widgets.h"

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
  music.SetEnabled(false);  // the settings switch it on
  return o;
}

GameObject& BuildCanvas(Scene& scene) {
  GameObject& o = scene.CreateObject("Canvas");
  // The rect is kReferenceHeight units tall, so this scale makes it 2 * kCameraHalfHeight world
  // units, matching the camera's view; width shrinks by the same factor.
  o.transform().SetLocalScale(Vector2{1, 1} * (2 * look::kCameraHalfHeight / look::kReferenceHeight));
  o.AddComponent<RectTransform>().sizeDelta = {look::kReferenceWidth, look::kReferenceHeight};
  o.AddComponent<Canvas>();
  o.AddComponent<CanvasScaler>().referenceResolution = {look::kReferenceWidth, look::kReferenceHeight};
  return o;
}

void BuildUnsavedNotice(Scene& scene, Transform& canvas) {
  // The band above the wallet, the settings, the score and the pause button: nothing to tap there,
  // and the world never shows through it.
  constexpr float kHeight = 34;
  constexpr int kOverPanels = 110;  // under the sponsor card only, which stands for another app
  Image& band = MakeImage(scene, "UnsavedNotice", canvas, {0.5f, 1}, {0, -kHeight / 2},
                          {look::kReferenceWidth, kHeight}, "", look::kNight);
  band.gameObject().AddComponent<Canvas>().sortingOrder = kOverPanels;
  Label& text = MakeLabel(scene, "Text", band.transform(), {0.5f, 0.5f}, {0, 0},
                          {look::kReferenceWidth, kHeight}, 30, look::kWarningText);
  text.text = "Another Sumfall is running: this one does not save";
}
