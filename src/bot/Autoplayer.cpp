#include "bot/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/DodgePlan.h"
#include "bot/LetterPath.h"
#include "bot/SumReading.h"
#include "platform/core/ui.h"

namespace {

constexpr int kReadingFrames = 30;             // a dialog is read for half a second before it is answered
constexpr float kFingerHeight = 0.83f;         // where the finger comes down, as a share of the height
constexpr float kWidthPerFrame = 1.0f / 24;    // the farthest the finger slides in one frame
constexpr float kShipAboveFinger = 1.0f / 20;  // half a world unit of the ten the screen shows
constexpr float kSameRow = 0.5f;               // boxes whose tops differ by less than half a box: one row
constexpr float kSlidePerFrame = 1.0f / 6;     // a quick sideways flick from letter to letter
constexpr float kShipRadius = 0.031f;          // of the height: the ship's reach, with a little to spare
constexpr float kShipRadiusSpare = 0.002f;     // of the height: that little
constexpr float kHazardMargin = 0.012f;        // of the height: room kept between the ship and a hazard
constexpr float kShakeReach = 0.025f;          // of the height: a shaking camera moves the ship this much
constexpr float kSamePlace = 0.04f;            // of the height: a camera shake moves things less than this
constexpr int kShockMarkerFrames = 84;  // its marker closes in for a second and a half before it strikes
constexpr float kFastestFall = 7.0f / 10 / 60;  // of the height a frame: the world at its top speed
constexpr float kSidewaysAFrame = 0.01f;        // of the height: the most anything moves sideways in a frame
constexpr float kBandReach = 0.2f;  // of the height: a band's parts turn this far either side of the middle
constexpr float kSlidePerFrameOfParts = 3.0f / 10 / 60;  // of the height a frame: a band's sliding parts
constexpr float kBossDriftPerFrame =
    1.0f / 10 / 60;  // of the height a frame: a boss wanders at a unit a second
constexpr float kStoneHomingPerFrame = 1.0f / 10 / 60;  // a stone homes at two, but turns as the ship turns
constexpr float kStonePace = 2.0f / 10 / 60;            // of the height a frame: a stone's two units a second
// Of the height, from where the ship flies: the heights it tries, nearest first, when the way there is
// not clear: back from what comes at it, or up where the way is clear above.
constexpr float kHeightsTried[] = {0, 0.07f, -0.12f, 0.13f, -0.24f};
// Of the height: rows come more than this far apart.
constexpr float kNewRowAbove = 0.2f;
// A frame's time is a float: a view seen this little too late is still the one seen then.
constexpr double kSameMoment = 1e-4;

Vector2 Middle(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// Whether the ship can go straight up or down from `from` to `toY`, at most `perFrame` a frame, and
// touch nothing on the way as what falls comes on.
bool Passable(const DodgePlan& plan, const std::vector<ScreenView::Hazard>& hazards, Vector2 from, float toY,
              float perFrame) {
  const float lo = std::min(from.y, toY), hi = std::max(from.y, toY);
  if (hi - lo < 1) return true;
  const int frames = static_cast<int>(std::ceil((hi - lo) / perFrame)) + 1;
  for (const ScreenView::Hazard& h : hazards) {
    if (h.kind == "warning" || h.harmlessFor > frames) continue;
    const bool mine = h.kind == "FollowThePlayer";
    const float fall = FallsWithTheWorld(h.kind) || mine ? plan.fallPerFrame * static_cast<float>(frames) : 0;
    const float grow = plan.shipRadius + (mine ? plan.minePerFrame * static_cast<float>(frames) : 0);
    if (from.x > h.rect.x - grow && from.x < h.rect.x + h.rect.width + grow && h.rect.y - grow < hi &&
        h.rect.y + h.rect.height + fall + grow > lo)
      return false;
  }
  return true;
}

}  // namespace

void Autoplayer::Play(const ScreenView& now, int screenWidth, int screenHeight, float sinceLastFrame) {
  const float width = static_cast<float>(screenWidth), height = static_cast<float>(screenHeight);
  const ScreenView view = Recalled(now, sinceLastFrame, height);
  if (!planned_.empty()) {
    Send(planned_.front(), height);
    planned_.pop_front();
    return;
  }
  const ScreenView::ButtonSeen* decline = view.ButtonWithText("No thanks");
  const ScreenView::ButtonSeen* retry = view.ButtonWithText("RETRY");
  // In the menu: a greeting or an offer is closed, then PLAY is pressed.
  const ScreenView::ButtonSeen* play = view.ButtonWithText("PLAY");
  const ScreenView::ButtonSeen* close = play ? view.TappableButtonNamed("Close") : nullptr;
  const ScreenView::ButtonSeen* answer = nullptr;
  if (decline && decline->takesTap) {
    answer = decline;
  } else if (retry && retry->takesTap && retrying_) {
    answer = retry;
  } else if (close) {
    answer = close;
  } else if (play && play->takesTap && retrying_) {
    answer = play;
  }
  if (answer) {
    if (++dialogFrames_ >= kReadingFrames) {
      dialogFrames_ = 0;
      Tap(Middle(answer->rect));
    }
    return;
  }
  dialogFrames_ = 0;
  if (decline || retry || play) {  // a dialog or a menu it does not answer now: the finger rests
    if (finger_) Send({PointerEvent::Up, *finger_}, height);
    return;
  }
  Fly(view, width, height);
}

void Autoplayer::StartAfresh() {
  seen_.clear();
  clock_ = 0;
  lateFrames_ = 0;
  fallPerFrame_ = 0;
  lastFalling_.clear();
}

ScreenView Autoplayer::Recalled(const ScreenView& now, float sinceLastFrame, float height) {
  clock_ += sinceLastFrame;
  seen_.push_back({clock_, now});
  while (seen_.size() > 1 && seen_[1].at <= clock_ - reaction_ + kSameMoment) seen_.pop_front();
  ScreenView view = seen_.front().view;
  // A player keeps clear of what is drawn, not knowing the smaller part of it that hurts.
  for (ScreenView::Hazard& h : view.hazards) {
    if (h.picture) h.rect = *h.picture;
  }
  LearnFall(view, height);
  // The hand feels where it holds the ship: only the rest of the screen is seen late.
  view.ship = now.ship;
  // What moves steadily, the eye follows on to where it has got to by now: only what changes is
  // answered late.
  lateFrames_ = static_cast<int>(seen_.size()) - 1;
  const float fallen = fallPerFrame_ * static_cast<float>(lateFrames_);
  if (fallen == 0) return view;
  for (auto* gates : {&view.boxes, &view.banners, &view.letters}) {
    for (ScreenView::Gate& g : *gates) g.rect.y += fallen;
  }
  for (auto* things : {&view.pickups, &view.coins}) {
    for (ScreenView::Thing& t : *things) t.rect.y += fallen;
  }
  for (ScreenView::Hazard& h : view.hazards) {
    if (h.kind == "FollowThePlayer" && view.ship) {
      // A mine has closed in on the ship as fast as it fell.
      const Vector2 middle = Middle(h.rect);
      const Vector2 to = MoveTowards(middle, *view.ship, fallen) + Vector2{0, fallen};
      h.rect.x += to.x - middle.x;
      h.rect.y += to.y - middle.y;
    } else if (h.kind == "Fire_Stone_Logic" && view.ship) {
      // A stone has closed in on the ship at its own pace.
      const Vector2 middle = Middle(h.rect);
      const Vector2 to =
          MoveTowards(middle, *view.ship, height * kStonePace * static_cast<float>(lateFrames_));
      h.rect.x += to.x - middle.x;
      h.rect.y += to.y - middle.y;
    } else if (FallsWithTheWorld(h.kind)) {
      h.rect.y += fallen;
    }
  }
  return view;
}

void Autoplayer::Tap(Vector2 at) {
  if (finger_) planned_.push_back({PointerEvent::Up, *finger_});
  planned_.push_back({PointerEvent::Down, at});
  planned_.push_back({PointerEvent::Up, at});
}

void Autoplayer::Fly(const ScreenView& view, float width, float height) {
  if (!view.ship) {
    if (finger_) {
      Send({PointerEvent::Up, *finger_}, height);
      return;
    }
    // The ship comes where the finger comes down, so not on a button.
    const Vector2 start{width / 2, height * kFingerHeight};
    if (UI::IsPointerOverWidget({start.x, height - start.y})) return;
    // A new run, or a new ship: what was seen in the last one tells nothing about this one.
    rowsMet_ = 0;
    lastHazards_.clear();
    lastFalling_.clear();
    fallPerFrame_ = 0;
    shocksSeen_.clear();
    fight_.Reset();
    Send({PointerEvent::Down, start}, height);
    return;
  }
  if (!finger_) {  // the ship is there but not held: pick it up where it is
    Send({PointerEvent::Down, *view.ship}, height);
    return;
  }
  if (FightBoss(view, width, height)) return;
  float target = finger_->x;
  float most = width * kWidthPerFrame;
  std::vector<ScreenView::Hazard> hazards = view.hazards;
  std::optional<float> goody;
  if (const std::optional<float> x = SpellingX(view, height)) {
    target = *x;
    most = width * kSlidePerFrame;
  } else {
    const std::optional<Aim> aim = NextRow(view, view.ship->y, height);
    if (aim) {
      // Rows fall: a banner well above the last one is a new row (the one seen, followed on by a
      // reckoned fall, may seem to rise a little).
      if (rowsMet_ == 0 || aim->bannerY < lastBannerY_ - height * kNewRowAbove) ++rowsMet_;
      lastBannerY_ = aim->bannerY;
      const bool missing = rowsMet_ == missAt_ && aim->wrongX;
      target = missing ? *aim->wrongX : aim->rightX;
      if (!missing) {
        for (const Rect& box : aim->wrongBoxes) hazards.push_back({"wrong-box", box});
      }
    }
    goody = GoodyX(view, aim, width, height);
  }
  // Stones that outlive their boss still home on the ship.
  const float aboveFinger = height * kShipAboveFinger;
  if (const std::optional<Vector2> away =
          BossFight::AwayFromStones(hazards, *view.ship, {target, height * kFingerHeight - aboveFinger},
                                    {0, width, height, fallPerFrame_})) {
    SlideTo({away->x, away->y + aboveFinger}, width * kWidthPerFrame, height);
    return;
  }
  Follow(hazards, height);
  const Vector2 to = WayOut(hazards, *view.ship, target, width, height, goody);
  SlideTo({to.x, to.y + aboveFinger}, most, height);
}

Vector2 Autoplayer::WayOut(const std::vector<ScreenView::Hazard>& hazards, Vector2 ship, float wanted,
                           float width, float height, std::optional<float> rather) const {
  const DodgePlan plan = Plan(width, height);
  const float rest = height * (kFingerHeight - kShipAboveFinger);
  // Where it flies, else where it is, else back or up from where it flies.
  std::vector<float> heights{rest, ship.y};
  for (const float by : kHeightsTried) heights.push_back(rest + height * by);
  std::vector<float> open;
  for (const float y : heights) {
    const Vector2 at{ship.x, y};
    if (!Passable(plan, hazards, ship, y, height * kWidthPerFrame)) continue;
    open.push_back(y);
    bool clear = true;
    // Something to take on the way is only worth a way that stays roomy, where the ship flies.
    if (rather && y == rest) {
      const float x = plan.Next(hazards, at, *rather, &clear);
      if (clear && std::abs(x - *rather) < height * kShipRadius) return {x, at.y};
    }
    const float x = plan.Next(hazards, at, wanted, &clear);
    if (clear) return {x, at.y};
  }
  // No way with room to spare: of those that only just scrape past, the one that lasts the longest.
  Vector2 best{Scrape(plan, hazards, ship, wanted, height), ship.y};
  int longest = -1;
  for (const float y : open) {
    int lasts = 0;
    const float x = Scrape(plan, hazards, {ship.x, y}, wanted, height, &lasts);
    if (lasts > longest) {
      best = {x, y};
      longest = lasts;
    }
  }
  return best;
}

void Autoplayer::SlideTo(Vector2 finger, float most, float height) {
  const Vector2 step{std::clamp(finger.x - finger_->x, -most, most),
                     std::clamp(finger.y - finger_->y, -height * kWidthPerFrame, height * kWidthPerFrame)};
  if (std::abs(step.x) >= 0.5f || std::abs(step.y) >= 0.5f)
    Send({PointerEvent::Move, {finger_->x + step.x, finger_->y + step.y}}, height);
}

bool Autoplayer::FightBoss(const ScreenView& view, float width, float height) {
  if (view.bosses.empty()) {
    fight_.Reset();
    return false;
  }
  for (const ScreenView::Hazard& h : view.hazards) {
    // What is left of the world before the boss came is dodged as ever, until it has gone by.
    const bool behind = h.rect.y > view.ship->y + height * kShipRadius;
    if (h.kind != "Lazer" && h.kind != "Fire_Stone_Logic" && !behind) return false;
  }
  std::vector<ScreenView::Hazard> hazards = view.hazards;
  for (const ScreenView::Boss& boss : view.bosses) hazards.push_back({boss.name, boss.rect});
  const BossFight::Move move = fight_.Next(view, hazards, *view.ship, width, height);
  const float aboveFinger = height * kShipAboveFinger;
  if (move.point) {
    SlideTo({move.point->x, move.point->y + aboveFinger}, width * kWidthPerFrame, height);
    return true;
  }
  if (std::optional<ScreenView::Hazard> beam = fight_.ComingBeam(view, height)) {
    // The glow and the rhythm it goes by were seen late: the beam comes that much sooner.
    beam->harmlessFor = std::max(0, beam->harmlessFor - lateFrames_);
    hazards.push_back(*beam);
  }
  Follow(hazards, height);
  const DodgePlan plan = Plan(width, height);
  bool clear = true;
  float x = plan.Next(hazards, *view.ship, move.wantedX, &clear);
  if (!clear) x = Scrape(plan, hazards, *view.ship, move.wantedX, height);
  SlideTo({x, height * kFingerHeight}, width * kWidthPerFrame, height);
  return true;
}

std::optional<float> Autoplayer::GoodyX(const ScreenView& view, const std::optional<Aim>& row, float width,
                                        float height) const {
  const Vector2 ship = *view.ship;
  const float rowTop = row ? row->bannerY : -height;
  const ScreenView::Thing* best = nullptr;
  for (const auto* things : {&view.pickups, &view.coins}) {
    for (const ScreenView::Thing& t : *things) {
      const float middle = t.rect.y + t.rect.height / 2;
      // Ahead of the ship, and nearer than the row's banner.
      if (middle > ship.y || middle < rowTop || (best && middle < best->rect.y + best->rect.height / 2))
        continue;
      if (row && fallPerFrame_ > 0) {
        // From the goody to the right box before the row comes down.
        const float framesLeft = (middle - rowTop) / fallPerFrame_;
        const float framesNeeded =
            std::abs(t.rect.x + t.rect.width / 2 - row->rightX) / (width * kWidthPerFrame);
        if (framesLeft < framesNeeded + kReadingFrames) continue;
      }
      best = &t;
    }
  }
  if (!best) return std::nullopt;
  return best->rect.x + best->rect.width / 2;
}

void Autoplayer::LearnFall(const ScreenView& view, float height) {
  // How fast the world falls, from how far the same things moved down since the last frame: each
  // is the nearest of the last frame's of its kind and size. Parts that slide fall as the rest do, and
  // so do the gates.
  struct Falling {
    std::string_view kind;
    Rect rect;
  };
  std::vector<Falling> seen;
  for (const ScreenView::Hazard& h : view.hazards) {
    if (FallsWithTheWorld(h.kind)) seen.push_back({h.kind, h.rect});
  }
  for (const ScreenView::Gate& g : view.boxes) seen.push_back({"box", g.rect});
  for (const ScreenView::Gate& g : view.letters) seen.push_back({"letter", g.rect});
  std::vector<float> falls;
  for (const Falling& f : seen) {
    const Rect* match = nullptr;
    for (const auto& [kind, before] : lastFalling_) {
      const float dx = f.rect.x - before.x, dy = f.rect.y - before.y;
      if (f.kind != kind || std::abs(f.rect.width - before.width) > 0.01f ||
          std::abs(dx) > height * kSidewaysAFrame || dy < 0 || dy > height * 0.05f)
        continue;
      if (!match || Distance(Middle(before), Middle(f.rect)) < Distance(Middle(*match), Middle(f.rect)))
        match = &before;
    }
    if (match) falls.push_back(f.rect.y - match->y);
  }
  lastFalling_.clear();
  for (const Falling& f : seen) lastFalling_.emplace_back(std::string(f.kind), f.rect);
  if (fallPerFrame_ == 0) fallPerFrame_ = height * kFastestFall;
  if (!falls.empty()) {
    // The world moves in physics steps, which do not come every frame: an average over a while.
    std::nth_element(falls.begin(), falls.begin() + static_cast<long>(falls.size() / 2), falls.end());
    fallPerFrame_ += (falls[falls.size() / 2] - fallPerFrame_) * 0.1f;
  }
}

void Autoplayer::Follow(std::vector<ScreenView::Hazard>& hazards, float height) {
  // Which way each sliding part is going, from how it moved since the last frame (or before).
  for (ScreenView::Hazard& h : hazards) {
    if (h.kind != "SquareObstacle") continue;
    for (const ScreenView::Hazard& before : lastHazards_) {
      const float dx = h.rect.x - before.rect.x, dy = h.rect.y - before.rect.y;
      if (before.kind != h.kind || std::abs(dx) > height * 0.015f || dy < -1 || dy > height * 0.015f)
        continue;
      h.vx = std::abs(dx) > 0.1f ? std::copysign(height * kSlidePerFrameOfParts, dx) : before.vx;
      break;
    }
  }
  lastHazards_ = hazards;
  // What slides has slid on since it was seen.
  for (ScreenView::Hazard& h : hazards) h.rect.x += h.vx * static_cast<float>(lateFrames_);
  // A shock strikes a while after its marker shows where: until then the ship may pass over it.
  // The camera shakes at strikes, so a shock seen again is one seen near where it was.
  std::vector<std::pair<Vector2, int>> shocksSeen;
  for (ScreenView::Hazard& h : hazards) {
    if (h.kind != "shock") continue;
    const Vector2 at{h.rect.x + h.rect.width / 2, h.rect.y + h.rect.height / 2};
    int age = 0;
    for (const auto& [where, frames] : shocksSeen_) {
      if (Distance(where, at) < height * kSamePlace) age = std::max(age, frames + 1);
    }
    shocksSeen.emplace_back(at, age);
    h.harmlessFor = std::max(0, kShockMarkerFrames - age - lateFrames_);
  }
  shocksSeen_ = std::move(shocksSeen);
}

DodgePlan Autoplayer::Plan(float width, float height) const {
  DodgePlan plan;
  plan.shipRadius = height * (kShipRadius + kHazardMargin);
  plan.fingerPerFrame = width * kWidthPerFrame;
  plan.fallPerFrame = fallPerFrame_;
  plan.slidePerFrame = height * kSlidePerFrameOfParts;
  plan.driftPerFrame = height * kBossDriftPerFrame;
  plan.homingPerFrame = height * kStoneHomingPerFrame;
  plan.minePerFrame = fallPerFrame_;  // a mine homes as fast as the world falls
  plan.shakeReach = height * kShakeReach;
  plan.bandMiddle = width / 2;
  plan.bandReach = height * kBandReach;
  plan.left = height * kShipRadius;
  plan.right = width - height * kShipRadius;
  return plan;
}

float Autoplayer::Scrape(DodgePlan plan, const std::vector<ScreenView::Hazard>& hazards, Vector2 ship,
                         float wanted, float height, int* lasts) {
  plan.shipRadius = height * (kShipRadius - kShipRadiusSpare);
  plan.shakeReach = height * kShakeReach * 0.8f;
  return plan.Next(hazards, ship, wanted, nullptr, lasts);
}

std::optional<float> Autoplayer::SpellingX(const ScreenView& view, float height) const {
  const Vector2 ship = *view.ship;
  const float radius = height * kShipRadius;
  std::optional<LetterPath> meeting;
  float meetingBanner = 0;
  for (const ScreenView::Gate& banner : view.banners) {
    if (banner.rect.y >= ship.y || (meeting && banner.rect.y <= meetingBanner) ||
        !CanRead(view, banner, height))
      continue;
    std::optional<LetterPath> path = LetterPath::Read(view.letters, banner);
    // A grid whose top row is behind the ship is spelled or lost.
    if (!path || ship.y - radius <= path->top) continue;
    meeting = std::move(path);
    meetingBanner = banner.rect.y;
  }
  if (!meeting) return std::nullopt;
  const std::vector<Rect>& cells = meeting->cells;
  const auto x = [&](size_t i) { return cells[i].x + cells[i].width / 2; };
  const float block = cells.front().height;
  const float between = std::max(0.0f, meeting->pitch - block);
  // The path climbs in runs along a row; a run is entered from below at its first block and left
  // upwards from its last. The ship slides along a run only while it is clear of the rows next to it.
  for (size_t a = 0; a < cells.size();) {
    size_t b = a;
    while (b + 1 < cells.size() && std::abs(cells[b + 1].y - cells[a].y) < block / 2) ++b;
    const float top = cells[a].y, bottom = cells[a].y + block;
    if (ship.y >= top - between / 2 && ship.y <= bottom + between / 2) {
      const bool clearBelow = ship.y + radius < bottom + between;
      return clearBelow ? x(b) : x(a);
    }
    a = b + 1;
  }
  return ship.y > cells.front().y ? x(0) : x(cells.size() - 1);
}

// Under the nearest banner above the ship, the box of its row that holds the banner's sum.
std::optional<Autoplayer::Aim> Autoplayer::NextRow(const ScreenView& view, float shipY, float height) const {
  const float margin = height * kShipAboveFinger;
  const auto ahead = [&](const ScreenView::Gate& box) {
    return box.rect.y < shipY + margin && box.rect.y + box.rect.height > 0;
  };
  std::optional<Aim> best;
  for (const ScreenView::Gate& banner : view.banners) {
    const float bannerBottom = banner.rect.y + banner.rect.height;
    if (!CanRead(view, banner, height) || banner.rect.y >= shipY || (best && banner.rect.y <= best->bannerY))
      continue;
    const std::optional<long> sum = SolveSum(banner.text);
    if (!sum) continue;
    // Its row is the first one under it.
    const ScreenView::Gate* top = nullptr;
    for (const ScreenView::Gate& box : view.boxes) {
      if (ahead(box) && box.rect.y >= bannerBottom - margin && (!top || box.rect.y < top->rect.y)) top = &box;
    }
    if (!top) continue;
    Aim aim{banner.rect.y, 0, std::nullopt, {}};
    bool found = false;
    for (const ScreenView::Gate& box : view.boxes) {
      if (!ahead(box) || std::abs(box.rect.y - top->rect.y) > kSameRow * top->rect.height) continue;
      const float middle = box.rect.x + box.rect.width / 2;
      if (ReadNumber(box.text) == sum) {
        aim.rightX = middle;
        found = true;
      } else {
        if (!aim.wrongX) aim.wrongX = middle;
        aim.wrongBoxes.push_back(box.rect);
      }
    }
    if (found) best = aim;
  }
  return best;
}

void Autoplayer::Send(const Step& step, float height) {
  Input::Queue(0, step.event, {step.at.x, height - step.at.y});
  if (step.event == PointerEvent::Up || step.event == PointerEvent::Cancel) {
    finger_.reset();
  } else {
    finger_ = step.at;
  }
}
