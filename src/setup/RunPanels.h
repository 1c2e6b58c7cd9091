#pragma once

class Animator;
class GameObject;
class Manager;
class Scene;
class Touch;
class Transform;
class UIManager;

// The panels of a run's end and of the pause, and the crash picture's capture.
void BuildPauseUi(Scene& scene, Transform& panels, Transform& hud, Manager& manager, UIManager& settings);
void BuildSecondChancePanel(Scene& scene, Transform& panels, Manager& manager);
// The parts of the summary that the sharing fills in: its card, the slot for the crash picture and
// the line under that slot.
struct SummaryPanel {
  Transform& card;
  Transform& captureSlot;
  Transform& captureCaption;
};
SummaryPanel BuildSummaryPanel(Scene& scene, Transform& panels, Manager& manager, UIManager& conductor);
// The crash picture leaves out the HUD and the panels.
void BuildSharing(Scene& scene, Transform& canvas, const SummaryPanel& summary, GameObject& hud,
                  GameObject& panels, Manager& manager);
void BuildAchievementToast(Scene& scene, Transform& panels, Manager& manager);
// The conductor's states for the second chance, the summary and its counts.
void AddRunEndStates(Animator& anim);
