/*
 * Builds the camera object with its looping music source, disabled at first, and the canvas
 * object, both sized from the constants in Look.h.
 */
#include "setup/SceneBasics.h"

#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "setup/Look.h"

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
