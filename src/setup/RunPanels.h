#pragma once

class Animator;
class Manager;
class Scene;
class Touch;
class Transform;
class UIManager;

// The panels of a run's end and of the pause, and the crash picture's capture.
void BuildPauseUi(Scene& scene, Transform& panels, Transform& hud, Manager& manager, UIManager& settings);
void BuildSecondChancePanel(Scene& scene, Transform& panels, Manager& manager);
void BuildSummaryPanel(Scene& scene, Transform& panels, Manager& manager, UIManager& conductor);
void BuildSharing(Scene& scene, Transform& canvas, Manager& manager);
void BuildAchievementToast(Scene& scene, Transform& panels, Manager& manager);
// The conductor's states for the second chance, the summary and its counts.
void AddRunEndStates(Animator& anim);
