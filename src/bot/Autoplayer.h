#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "bot/BossFight.h"
#include "bot/ScreenView.h"
#include "platform/core/geometry.h"
#include "platform/core/input.h"

// A player that looks at the screen and plays with one finger, through the same touch queue as a
// window or a replay. It reads the banner's sum and the boxes' numbers as drawn, works the answer
// out itself and flies through the box that holds it; it spells a letter grid's word along its path; it keeps
// clear of what is deadly; it declines the second chance and, while allowed, taps RETRY on the summary. It
// knows nothing the screen does not show.
class Autoplayer {
 public:
  // Whether it starts another run from the summary.
  void SetRetrying(bool retrying) { retrying_ = retrying; }
  // From now on it flies into a wrong box at the n-th row of each run (0: never), so that runs
  // end without hazards: for watching losses and retries, and for tests of them.
  void MissAtRow(int n) { missAt_ = n; }
  // Looks at this frame's screen and queues the finger's events for the frame's input stage.
  void Play(const ScreenView& view, int screenWidth, int screenHeight);

 private:
  struct Step {
    PointerEvent event;
    Vector2 at;  // pixels of the game's area from its top left
  };

  void Tap(Vector2 at);
  // The row to fly through next: where its banner is and where its boxes are.
  struct Aim {
    float bannerY = 0;
    float rightX = 0;
    std::optional<float> wrongX;
    std::vector<Rect> wrongBoxes;  // as deadly as any obstacle
  };

  void Fly(const ScreenView& view, float width, float height);
  // What a player tells from one frame to the next: how fast the world falls, which way each
  // sliding part goes, how long each shock's marker has shown. Notes it on `hazards`.
  void Follow(const ScreenView& view, std::vector<ScreenView::Hazard>& hazards, float height);
  // The nearest place to `wanted` where nothing deadly is coming at the ship; or to `rather`, where a
  // roomy way leads there.
  float ClearX(const ScreenView& view, std::vector<ScreenView::Hazard> hazards, float wanted, float width,
               float height, std::optional<float> rather = std::nullopt);
  // Where to hold the ship to spell the word of the letter grid it is meeting, if it meets one.
  std::optional<float> SpellingX(const ScreenView& view, float height) const;
  std::optional<Aim> NextRow(const ScreenView& view, float shipY, float height) const;
  // A pickup or coin on the way that the ship can take and still make the row after it.
  std::optional<float> GoodyX(const ScreenView& view, const std::optional<Aim>& row, float width,
                              float height) const;
  // While a boss is on the screen and nothing else threatens: the fight's move, sent.
  bool FightBoss(const ScreenView& view, float width, float height);
  // Slides the finger towards a place, at most `most` a frame either way.
  void SlideTo(Vector2 finger, float most, float height);
  void Send(const Step& step, float height);

  std::deque<Step> planned_;  // one event a frame, like a finger that needs time to move
  std::optional<Vector2> finger_;
  int dialogFrames_ = 0;  // how long the current dialog has been looked at
  bool retrying_ = true;
  int missAt_ = 0;
  int rowsMet_ = 0;  // in this run
  float lastBannerY_ = 0;
  std::vector<ScreenView::Hazard> lastHazards_;  // last frame's, to see how fast the world falls
  float fallPerFrame_ = 0;
  std::vector<std::pair<Vector2, int>> shocksSeen_;
  BossFight fight_;  // where shocks were seen, and for how many frames
};
