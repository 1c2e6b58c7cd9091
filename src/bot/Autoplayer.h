#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bot/BossFight.h"
#include "bot/DodgePlan.h"
#include "bot/ScreenView.h"
#include "platform/core/geometry.h"
#include "platform/core/input.h"

// A player that looks at the screen and plays with one finger, through the same touch queue as a
// window or a replay. It reads the banner's sum and the boxes' numbers as drawn, works the answer
// out itself and flies through the box that holds it; it spells a letter grid's word along its path; it keeps
// clear of what is deadly; it declines the second chance and, while allowed, taps RETRY on the summary. It
// knows nothing the screen does not show, reads a banner only once it can be read, and like a person it
// acts a moment after it has seen.
class Autoplayer {
 public:
  // A person's reaction: what the hand does follows what the eye saw this long before.
  static constexpr float kHumanReaction = 0.25f;

  // How late it acts on what it sees, in seconds; 0 for a player who acts on the frame it sees.
  void SetReaction(float seconds) { reaction_ = seconds; }
  // Whether it starts another run from the summary.
  void SetRetrying(bool retrying) { retrying_ = retrying; }
  // From now on it flies into a wrong box at the n-th row of each run (0: never), so that runs
  // end without hazards: for watching losses and retries, and for tests of them.
  void MissAtRow(int n) { missAt_ = n; }
  // Forgets what it has seen, as at its first look: for a run that is to play as it would alone.
  void StartAfresh();
  // Looks at this frame's screen and queues the finger's events for the frame's input stage; the frame
  // before it lasted `sinceLastFrame` seconds.
  void Play(const ScreenView& view, int screenWidth, int screenHeight, float sinceLastFrame = 1.0f / 60);
  // Where the finger is down, if it is: pixels of the game's area from its top left.
  std::optional<Vector2> finger() const { return finger_; }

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
  // The view to act on now: the one seen the reaction's time ago, with the ship where it is now and
  // what falls followed on by the time since.
  ScreenView Recalled(const ScreenView& now, float sinceLastFrame, float height);
  // How fast the world falls, from how far the same things moved down since the last view.
  void LearnFall(const ScreenView& view, float height);
  // Where to hold the ship next, nearest `wanted` (or `rather`, where a roomy way leads there): sideways
  // by the plan, and back or up from the height where it flies when that is the way out. `hazards` as
  // followed this frame.
  Vector2 WayOut(const std::vector<ScreenView::Hazard>& hazards, Vector2 ship, float wanted, float width,
                 float height, std::optional<float> rather) const;
  // What a player tells from one frame to the next: which way each sliding part goes, how long each
  // shock's marker has shown. Notes it on `hazards`.
  void Follow(std::vector<ScreenView::Hazard>& hazards, float height);
  // The sideways plan as the bot keeps room around what it sees.
  DodgePlan Plan(float width, float height) const;
  // When no way has room to spare: one that only just scrapes past, if there is one; `lasts` tells for
  // how many frames it stays clear.
  static float Scrape(DodgePlan plan, const std::vector<ScreenView::Hazard>& hazards, Vector2 ship,
                      float wanted, float height, int* lasts = nullptr);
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

  struct Seen {
    double at;  // seconds since it began to look
    ScreenView view;
  };
  std::deque<Seen> seen_;  // from the one it acts on to the newest
  double clock_ = 0;
  float reaction_ = kHumanReaction;
  int lateFrames_ = 0;        // how many frames old the view it acts on is
  std::deque<Step> planned_;  // one event a frame, like a finger that needs time to move
  std::optional<Vector2> finger_;
  int dialogFrames_ = 0;  // how long the current dialog has been looked at
  bool retrying_ = true;
  int missAt_ = 0;
  int rowsMet_ = 0;  // in this run
  float lastBannerY_ = 0;
  std::vector<ScreenView::Hazard> lastHazards_;            // last frame's, to see which way sliding parts go
  std::vector<std::pair<std::string, Rect>> lastFalling_;  // last frame's, to see how fast the world falls
  float fallPerFrame_ = 0;
  std::vector<std::pair<Vector2, int>> shocksSeen_;
  BossFight fight_;  // where shocks were seen, and for how many frames
};
