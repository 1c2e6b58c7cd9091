#pragma once

class Manager;
class Scene;
class Transform;

// The rewarded-video component of the game scene, wired to the revival button, and the house's
// sponsor card that the video service shows over the game.
void BuildRewardedVideo(Scene& scene, Transform& canvas, Manager& manager);
