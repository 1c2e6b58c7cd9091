#pragma once

#include "platform/core/scene.h"
#include "platform/core/ui.h"

class UIManager;

// The music and sound toggles of both scenes. Each shows its state by the icon that is tapped; the
// conductor switches that icon between the pictures these give it.
Image& MusicToggle(Scene& scene, Transform& parent, Vector2 at, UIManager& ui);
Image& SoundsToggle(Scene& scene, Transform& parent, Vector2 at, UIManager& ui);

// The line that says what a toggle (or M) has just switched to, on a layer of its own at
// `sortingOrder` so that it shows over the pause panel, its middle `y` units from the interface's
// middle.
void SettingNoticeLine(Scene& scene, Transform& canvas, UIManager& ui, float y, int sortingOrder);
