#include "run/FirstHints.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gates/Blocks.h"
#include "gates/EquationBlock.h"
#include "hazards/BossProgressBar.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/Manager.h"
#include "ship/PowerUpPanelManager.h"
#include "ship/Touch.h"

namespace {

constexpr float kFadeIn = 0.25f, kFadeOut = 0.4f;
constexpr float kBackAlpha = 0.9f;
// Room kept around the ship (world units): the finger under it hides more than the ship itself.
constexpr float kShipHalfWidth = 0.8f, kAboveShip = 0.8f, kBelowShip = 1.3f;
constexpr float kAroundBanner = 0.15f;
constexpr float kAroundText = 0.05f;
// A new place must clear the ship by this much more than the place the card already holds, so a
// ship hovering at the edge of a place does not make the card jump to and fro.
constexpr float kSettle = 0.3f;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Gates and hazards pass by; a power-up lasts a while; the ship stays.
int Urgency(FirstHints::Kind kind) {
  switch (kind) {
    case FirstHints::Kind::PowerUp:
      return 1;
    case FirstHints::Kind::Touch:
      return 2;
    default:
      return 0;
  }
}

Rect Grown(Rect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

bool Shows(const Graphic& g) { return g.isActiveAndEnabled() && g.color.a > 0.01f; }

std::optional<Rect> WorldRectOf(const Component& c) {
  if (const auto* rect = c.GetComponent<RectTransform>()) return rect->worldRect();
  return std::nullopt;
}

// The part of a thing that meets the ship: a hazard that destroys it, a power-up it takes.
std::optional<Rect> DeadlyPart(const GameObject& o) {
  const Transform& t = o.transform();
  const Vector2 scale = t.lossyScale();
  if (const auto* box = o.GetComponent<BoxCollider2D>(); box && box->isActiveAndEnabled()) {
    const Vector2 c = t.TransformPoint(box->offset);
    const Vector2 half{std::abs(box->size.x * scale.x) / 2, std::abs(box->size.y * scale.y) / 2};
    return Rect{c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y};
  }
  if (const auto* circle = o.GetComponent<CircleCollider2D>(); circle && circle->isActiveAndEnabled()) {
    const Vector2 c = t.TransformPoint(circle->offset);
    const float r = circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    return Rect{c.x - r, c.y - r, 2 * r, 2 * r};
  }
  return std::nullopt;
}

}  // namespace

std::string_view FirstHints::KeyOf(Kind kind) {
  switch (kind) {
    case Kind::Touch:
      return Keys::HINT_TOUCH;
    case Kind::AnswerRow:
      return Keys::HINT_ANSWER_ROW;
    case Kind::LetterGrid:
      return Keys::HINT_LETTER_GRID;
    case Kind::Volley:
      return Keys::HINT_VOLLEY;
    case Kind::Boss:
      return Keys::HINT_BOSS;
    case Kind::PowerUp:
      return Keys::HINT_POWER_UP;
  }
  return {};
}

float FirstHints::ReadingSeconds(std::string_view text) {
  const auto words = 1 + std::count(text.begin(), text.end(), ' ');
  return 1.5f + 0.3f * static_cast<float>(words);
}

// A hint read in an earlier run is never looked for again: a player who has read them all costs
// the frame no search of the scene.
void FirstHints::Start() {
  for (int k = 0; k < kKinds; ++k)
    wanted_[static_cast<size_t>(k)] = PlayerPrefs::GetInt(KeyOf(static_cast<Kind>(k))) != 0;
}

void FirstHints::Update() {
  if (!manager || !touch || !card || !label || !back) return;
  if (manager->isLost) {
    // A hint cut short by the end of the run is not counted as read: it shows again next time.
    showing_ = false;
    Show(0);
    return;
  }
  NoticeWhatAppeared();
  if (queue_.empty()) return Show(0);

  if (!showing_) {
    label->text = queue_.front().text;
    showing_ = true;
    shownFor_ = 0;
    fade_ = 0;
    place_ = -1;
  }
  auto* rect = card->GetComponent<RectTransform>();
  if (!rect || rect->sizeDelta.y <= 0) return;
  const Rect now = rect->worldRect();
  const int place = ChoosePlace(now, now.height / rect->sizeDelta.y);
  if (place < 0) {
    fade_ = 0;
    return Show(0);
  }
  if (place != place_) {
    rect->SetAnchoredPosition({rect->anchoredPosition().x, places[static_cast<size_t>(place)]});
    place_ = place;
    fade_ = 0;
  }
  const float dt = Time::deltaTime();
  const float total = kFadeIn + ReadingSeconds(queue_.front().text) + kFadeOut;
  shownFor_ += dt;
  fade_ = std::min(1.0f, fade_ + dt / kFadeIn);
  Show(std::clamp(std::min(fade_, (total - shownFor_) / kFadeOut), 0.0f, 1.0f));
  if (shownFor_ >= total) {
    PlayerPrefs::SetInt(KeyOf(queue_.front().kind), 1);
    queue_.erase(queue_.begin());
    showing_ = false;
    Show(0);
  }
}

void FirstHints::NoticeWhatAppeared() {
  if (Manager::isGameStarted && touch->player) Want(Kind::Touch, TextOf(Kind::Touch));
  Scene& here = scene();
  const bool questionsTaught = Wanted(Kind::AnswerRow) && Wanted(Kind::LetterGrid);
  for (const GameObject* root : questionsTaught ? std::vector<GameObject*>{} : here.Roots()) {
    for (const EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>()) {
      if (!banner->text || !Shows(*banner->text) || !banner->row) continue;
      // A grid's rule is taught as the grid is made, while the HUD already shows its word: its
      // banner comes into the window only once the bottom row is nearly at the ship.
      if (!banner->row->lettreBlocksList.empty()) {
        Want(Kind::LetterGrid, TextOf(Kind::LetterGrid));
        continue;
      }
      const std::optional<Rect> r = WorldRectOf(*banner->text);
      // Once the whole question is in the window.
      if (!r || r->y + r->height > viewHalfHeight) continue;
      if (!banner->row->blocks.empty()) Want(Kind::AnswerRow, TextOf(Kind::AnswerRow));
    }
  }
  if (!Wanted(Kind::Volley) && here.Find("WarningSign")) Want(Kind::Volley, TextOf(Kind::Volley));
  if (Wanted(Kind::Boss) && Wanted(Kind::PowerUp)) return;
  for (const char* tag : {"Boss1", "Boss2"}) {
    for (const GameObject* boss : here.FindGameObjectsWithTag(tag)) {
      if (boss->activeInHierarchy() && boss->transform().position().y < viewHalfHeight)
        Want(Kind::Boss, TextOf(Kind::Boss));
    }
  }
  if (touch->PowerUpsBarsTransform) {
    for (const auto* bar : touch->PowerUpsBarsTransform->GetComponentsInChildren<PowerUpPanelManager>()) {
      if (!bar->progBarEmpty) continue;
      if (const auto text = powerUpTexts.find(bar->powerUpName); text != powerUpTexts.end())
        Want(Kind::PowerUp, text->second);
    }
  }
}

void FirstHints::Want(Kind kind, std::string text) {
  bool& wanted = wanted_[static_cast<size_t>(kind)];
  if (wanted) return;
  wanted = true;
  if (PlayerPrefs::GetInt(KeyOf(kind)) != 0) return;
  // What is on screen now and will pass goes first; a line it cuts short is shown again after it,
  // from the start.
  const auto later = std::find_if(queue_.begin(), queue_.end(),
                                  [&](const Waiting& w) { return Urgency(w.kind) > Urgency(kind); });
  if (later == queue_.begin()) showing_ = false;
  queue_.insert(later, {kind, std::move(text)});
}

void FirstHints::Obstacles(std::vector<Rect>& never, std::vector<Rect>& rather) const {
  if (touch->player) {
    const Vector2 p = touch->player->transform().position();
    never.push_back({p.x - kShipHalfWidth, p.y - kBelowShip, 2 * kShipHalfWidth, kBelowShip + kAboveShip});
  }
  const Scene& here = scene();
  for (const GameObject* root : here.Roots()) {
    for (const EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>()) {
      if (!banner->text || !Shows(*banner->text)) continue;
      if (const std::optional<Rect> r = WorldRectOf(*banner->text)) never.push_back(Grown(*r, kAroundBanner));
    }
  }
  // No text of the game's is drawn over, the numbers in the boxes and the HUD's lines among them.
  for (const GameObject* root : here.Roots()) {
    for (const Label* other : root->GetComponentsInChildren<Label>()) {
      if (other == label.get() || !Shows(*other) || other->text.empty()) continue;
      if (const std::optional<Rect> r = WorldRectOf(*other)) never.push_back(Grown(*r, kAroundText));
    }
  }
  // A falling power-up and a boss's health are read as the run goes, like the texts.
  for (const char* tag : {"Shield", "Magnet", "SlowMow", "Boost", "Bullet", "Eye"}) {
    for (const GameObject* pickup : here.FindGameObjectsWithTag(tag)) {
      if (!pickup->activeInHierarchy()) continue;
      if (const std::optional<Rect> r = DeadlyPart(*pickup)) never.push_back(Grown(*r, kAroundText));
    }
  }
  for (const GameObject* root : here.Roots()) {
    for (const BossProgressBar* bar : root->GetComponentsInChildren<BossProgressBar>()) {
      if (!bar->gameObject().activeInHierarchy()) continue;
      if (const auto* r = bar->GetComponent<RectTransform>())
        never.push_back(Grown(r->worldRect(), kAroundText));
    }
  }
  for (const char* tag : {"blockNumber", "lettre"}) {
    for (const GameObject* gate : here.FindGameObjectsWithTag(tag)) {
      if (!gate->activeInHierarchy()) continue;
      if (const auto* r = gate->GetComponent<RectTransform>()) rather.push_back(r->worldRect());
    }
  }
  for (const GameObject* hazard : here.FindGameObjectsWithTag("Killable")) {
    if (!hazard->activeInHierarchy()) continue;
    if (const std::optional<Rect> r = DeadlyPart(*hazard)) rather.push_back(*r);
  }
}

int FirstHints::ChoosePlace(const Rect& cardNow, float unitsPerPoint) const {
  std::vector<Rect> never, rather;
  Obstacles(never, rather);
  const float top = viewHalfHeight - keepClearOfTop * unitsPerPoint;
  const float nowY = card->GetComponent<RectTransform>()->anchoredPosition().y;
  int best = -1, bestClass = std::numeric_limits<int>::max();
  for (size_t i = 0; i < places.size(); ++i) {
    Rect at = cardNow;
    at.y += (places[i] - nowY) * unitsPerPoint;
    if (at.y + at.height > top) continue;
    const bool held = static_cast<int>(i) == place_;
    const Rect room = held ? at : Grown(at, kSettle);
    if (std::any_of(never.begin(), never.end(), [&](const Rect& r) { return Overlap(room, r); })) continue;
    const int cls =
        std::any_of(rather.begin(), rather.end(), [&](const Rect& r) { return Overlap(at, r); }) ? 1 : 0;
    // The place held wins a tie, so the card moves only when it must or when a clearer place opens.
    if (cls < bestClass || (cls == bestClass && held)) {
      best = static_cast<int>(i);
      bestClass = cls;
    }
  }
  return best;
}

void FirstHints::Show(float alpha) {
  const bool on = alpha > 0;
  if (card->activeSelf() != on) card->SetActive(on);
  back->color.a = kBackAlpha * alpha;
  label->color.a = alpha;
}
