#pragma once

#include "setup/Dialog.h"

class Animator;
class GameObject;
class Manager;
class Scene;
class Touch;
class Transform;
class UIManager;

// The panels of a run's end and of the pause, and the crash picture's capture.
void BuildPauseUi(Scene& scene, Transform& panels, Transform& hud, Manager& manager, UIManager& settings);
Popup BuildSecondChancePanel(Scene& scene, Transform& panels, Manager& manager);
// The parts of the summary that the sharing fills in (its card, the slot for the crash picture and
// the line under that slot) and those the conductor's states move.
struct SummaryPanel {
  GameObject& root;
  Transform& card;
  Transform& captureSlot;
  Transform& captureCaption;
  GameObject& level;
  GameObject& wallet;
};
SummaryPanel BuildSummaryPanel(Scene& scene, Transform& panels, Manager& manager, UIManager& conductor);
// The crash picture leaves out the HUD and the panels.
void BuildSharing(Scene& scene, Transform& canvas, const SummaryPanel& summary, GameObject& hud,
                  GameObject& panels, Manager& manager);
GameObject& BuildAchievementToast(Scene& scene, Transform& panels, Manager& manager);
// The HUD's lines that the conductor's states move: the score, its multiplier, the line of the best
// score and the score's pop-up.
struct HudLines {
  GameObject& score;
  GameObject& multiplier;
  GameObject& remaining;
  GameObject& popup;
};
// What the run's end shows and hides; its states stand on these objects, not on their names.
struct RunEndTargets {
  const Popup& secondChance;
  const SummaryPanel& summary;
  GameObject& toast;
  const HudLines& hud;
};
// The conductor's states for the second chance, the summary and its counts.
void AddRunEndStates(Animator& anim, const RunEndTargets& targets);
