/*
 * Flattens the live scene into lists of what a player could see, in pixels from the top left.
 * ScreenView::Read takes the main camera and hands one view to a row of readers, each of which
 * finds its objects by tag or component, drops those that do not show or cannot act, and appends
 * the rest. World rectangles go through OnScreen on the way, and triggers get theirs from Covered
 * first. The two lookups at the end search the buttons of a view already read.
 */
#include "bot/ScreenView.h"

#include <algorithm>
#include <cmath>

#include "gates/Box.h"
#include "gates/EquationBlock.h"
#include "gates/QuestionDock.h"
#include "gates/lettreBlock.h"
#include "hazards/BlackHoleObstacle.h"
#include "hazards/Boss1.h"
#include "hazards/BossProgressBar.h"
#include "hazards/CircleObstacle.h"
#include "hazards/ElectricChocObstacle.h"
#include "hazards/Fire_Stone_Logic.h"
#include "hazards/FollowThePlayer.h"
#include "hazards/GeneralObstacleMovment.h"
#include "hazards/ObstacleRespawner.h"
#include "hazards/SquareObstacle.h"
#include "hazards/planetObstacle.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/physics.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/core/ui.h"
#include "ship/Player.h"
#include "ship/PowerUpPanelManager.h"
#include "ship/Touch.h"

namespace {

// A world rectangle as pixels from the top left of the game's area.
Rect OnScreen(const Camera& camera, Rect world) {
  // The world's y grows upwards and the list's y downwards, so `a` is the top left corner and `b`
  // the bottom right. On a screen 1000 high, a.y = 800 and b.y = 700 give y = 200 and height 100.
  const Vector3 a = camera.WorldToScreenPoint(Vector2{world.x, world.y + world.height});
  const Vector3 b = camera.WorldToScreenPoint(Vector2{world.x + world.width, world.y});
  return {a.x, static_cast<float>(Screen::height()) - a.y, b.x - a.x, a.y - b.y};
}

// Walks from the object up to its root, putting each parent's name in front. Spaces become
// underscores, so "Main Canvas" holding "Play Button" reads "Main_Canvas/Play_Button"; whoever
// searches by name must use the underscores too.
std::string PathOf(const GameObject& o) {
  std::string path;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    std::string name = t->gameObject().name;
    std::replace(name.begin(), name.end(), ' ', '_');
    path = path.empty() ? name : name + "/" + path;
  }
  return path;
}

// A graphic faded to almost nothing counts as gone, even while it is still enabled.
bool Shows(const Graphic& g) { return g.isActiveAndEnabled() && g.color.a > 0.01f; }

bool ShowsText(const Label& label) { return Shows(label) && !label.text.empty(); }

// As drawn when a window drew it; otherwise where its rectangle puts it.
std::optional<Rect> WhereDrawn(const Camera& camera, const Label& label) {
  if (std::optional<Rect> drawn = DrawnText::Of(label)) return drawn;
  if (const auto* rect = label.GetComponent<RectTransform>()) return OnScreen(camera, rect->worldRect());
  return std::nullopt;
}

void ReadTexts(const Scene& scene, const Camera& camera, ScreenView& view) {
  for (const GameObject* root : scene.Roots()) {
    for (const Label* label : root->GetComponentsInChildren<Label>()) {
      if (!ShowsText(*label)) continue;
      if (const std::optional<Rect> r = WhereDrawn(camera, *label))
        view.labels.push_back({PathOf(label->gameObject()), *r, label->text});
    }
  }
}

void ReadButtons(const Scene& scene, const Camera& camera, ScreenView& view) {
  for (const GameObject* root : scene.Roots()) {
    for (const Button* button : root->GetComponentsInChildren<Button>()) {
      const auto* rect = button->GetComponent<RectTransform>();
      if (!rect || !button->gameObject().activeInHierarchy()) continue;
      const Rect r = OnScreen(camera, rect->worldRect());
      // The hit test counts y from the bottom, so the flip made in OnScreen is undone here: on a
      // screen 1000 high, a button at y = 200 and 100 high is tested at 750.
      const Vector2 middle{r.x + r.width / 2, static_cast<float>(Screen::height()) - (r.y + r.height / 2)};
      std::string text;
      // The first label that shows names the button; with none, the text stays empty and the
      // button is still listed.
      for (const Label* label : button->gameObject().GetComponentsInChildren<Label>()) {
        if (ShowsText(*label)) {
          text = label->text;
          break;
        }
      }
      // A button counts as taking the tap only if the hit test at its middle finds this very
      // button. One covered by something else there is listed, but marked as not tappable.
      view.buttons.push_back({PathOf(button->gameObject()), r, UI::ButtonAt(middle) == button, text});
    }
  }
}

void ReadGates(const Scene& scene, const Camera& camera, ScreenView& view) {
  for (const GameObject* o : scene.FindGameObjectsWithTag("blockNumber")) {
    const Box* box = o->GetComponent<Box>();
    const auto* rect = o->GetComponent<RectTransform>();
    // A box needs both its picture and its text showing, so one that has faded out is no longer
    // offered as a choice. Letters below follow the same rule.
    if (!box || !rect || !o->activeInHierarchy() || !box->img || !Shows(*box->img)) continue;
    if (box->label && ShowsText(*box->label))
      view.boxes.push_back({box->label->text, OnScreen(camera, rect->worldRect()), box->img->color});
  }
  for (const GameObject* o : scene.FindGameObjectsWithTag("lettre")) {
    const lettreBlock* letter = o->GetComponent<lettreBlock>();
    const auto* rect = o->GetComponent<RectTransform>();
    if (!letter || !rect || !o->activeInHierarchy() || !letter->img || !Shows(*letter->img)) continue;
    if (letter->label && ShowsText(*letter->label))
      view.letters.push_back({letter->label->text, OnScreen(camera, rect->worldRect()), letter->img->color});
  }
  for (const GameObject* root : scene.Roots()) {
    for (const EquationBlock* banner : root->GetComponentsInChildren<EquationBlock>()) {
      if (!banner->text || !ShowsText(*banner->text)) continue;
      // The place is that of the banner's text, not of the whole banner object.
      if (const auto* rect = banner->text->GetComponent<RectTransform>())
        view.banners.push_back(
            {banner->text->text, OnScreen(camera, rect->worldRect()), banner->text->color});
    }
  }
}

// The world rectangle a trigger covers (its object is never turned, only scaled).
std::optional<Rect> Covered(const Collider2D& c) {
  const Transform& t = c.transform();
  const Vector2 scale = t.lossyScale();
  const Vector2 centre = t.TransformPoint(c.offset);
  Vector2 half;
  if (const auto* box = c.As<BoxCollider2D>()) {
    // A mirrored object has a negative scale, which would turn the rectangle inside out without
    // the absolute value. A box of 2 by 1 scaled by (-1.5, 2) gives halves of 1.5 and 1.
    half = {std::abs(box->size.x * scale.x) / 2, std::abs(box->size.y * scale.y) / 2};
  } else if (const auto* circle = c.As<CircleCollider2D>()) {
    // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 scaled by
    // (1, 2) reaches 1.
    const float r = circle->radius * std::max(std::abs(scale.x), std::abs(scale.y));
    half = {r, r};
  } else {
    // Other collider shapes have no rectangle here, and the callers leave their objects out.
    return std::nullopt;
  }
  // In world terms y is the lower edge; OnScreen adds the height to find the top.
  return Rect{centre.x - half.x, centre.y - half.y, 2 * half.x, 2 * half.y};
}

// What kind of obstacle a deadly part belongs to: the component on the obstacle that moves it.
std::string KindOf(const GameObject& part) {
  // A homing mine rides in a circle obstacle, but chases the ship on its own.
  if (part.GetComponent<FollowThePlayer>()) return "FollowThePlayer";
  // The first match wins, so the order matters for a part with several of these above it. The
  // names are also what the bot's planners compare: DodgePlan lets "SquareObstacle" slide and
  // "Fire_Stone_Logic" home in, so a name changed here must change there too.
  if (part.GetComponentInParent<SquareObstacle>()) return "SquareObstacle";
  if (part.GetComponentInParent<CircleObstacle>()) return "CircleObstacle";
  if (part.GetComponentInParent<BlackHoleObstacle>()) return "BlackHoleObstacle";
  if (part.GetComponentInParent<GeneralObstacleMovment>()) return "GeneralObstacleMovment";
  if (part.GetComponentInParent<planetObstacle>()) return "planetObstacle";
  if (part.GetComponentInParent<Fire_Stone_Logic>()) return "Fire_Stone_Logic";
  // The beam is known by its object's name alone, with no component to tell it.
  if (part.name == "Lazer") return "Lazer";
  // Not among the exceptions in FallsWithTheWorld, so DodgePlan takes an unrecognised part to fall
  // with the world.
  return "Killable";
}

// The world rectangle of the picture an object draws of itself, if it draws one.
std::optional<Rect> Pictured(const GameObject& o) {
  const auto* picture = o.GetComponent<SpriteRenderer>();
  if (!picture || !picture->isActiveAndEnabled()) return std::nullopt;
  const Vector2 size = Scale(picture->size, o.transform().lossyScale());
  const Vector2 p = o.transform().position();
  const float w = std::abs(size.x), h = std::abs(size.y);
  // Takes the object's position as the middle of its picture.
  return Rect{p.x - w / 2, p.y - h / 2, w, h};
}

void ReadHazards(const Scene& scene, const Camera& camera, ScreenView& view) {
  for (const GameObject* o : scene.FindGameObjectsWithTag("Killable")) {
    const Collider2D* trigger = o->GetComponent<Collider2D>();
    // A shock is told once below, from its marker to the end of its strike.
    if (!trigger || !trigger->isActiveAndEnabled() || o->GetComponentInParent<ElectricChocObstacle>())
      continue;
    const std::optional<Rect> r = Covered(*trigger);
    if (!r) continue;
    // The third value says whether the trigger is round: DodgePlan measures a round hazard as a
    // disc as long as it need not widen it, and others as a box.
    ScreenView::Hazard seen{KindOf(*o), OnScreen(camera, *r), trigger->Is<CircleCollider2D>()};
    // The picture may be larger or smaller than the trigger, so it is kept beside the deadly
    // rectangle and does not replace it.
    if (const std::optional<Rect> picture = Pictured(*o)) seen.picture = OnScreen(camera, *picture);
    view.hazards.push_back(std::move(seen));
  }
  for (const GameObject* root : scene.Roots()) {
    for (const ElectricChocObstacle* shock : root->GetComponentsInChildren<ElectricChocObstacle>()) {
      // Where it strikes: the deadly circle of its strike, around the place it took.
      for (const CircleCollider2D* strike :
           shock->gameObject().GetComponentsInChildren<CircleCollider2D>(true)) {
        // The search passes true to take in inactive children, so the circle is found while only
        // the marker shows. Other circles under the shock are passed over by tag.
        if (strike->gameObject().tag != "Killable") continue;
        if (const std::optional<Rect> r = Covered(*strike))
          view.hazards.push_back({"shock", OnScreen(camera, *r), true});
        // One shock gives one hazard, even if more deadly circles hang below it.
        break;
      }
    }
    for (const ObstacleRespawner* spawner : root->GetComponentsInChildren<ObstacleRespawner>()) {
      for (const Transform* child : spawner->transform().children()) {
        const auto* sign = child->gameObject().GetComponent<SpriteRenderer>();
        // Only direct children of the spawner are looked at, and only while the sign is drawn.
        // DodgePlan skips the kind "warning", so a sign is told as news of what is coming and not
        // as something to dodge.
        if (child->gameObject().name != "WarningSign" || !sign || !sign->isActiveAndEnabled()) continue;
        const Vector2 size = Scale(sign->size, child->lossyScale());
        const Vector2 p = child->position();
        view.hazards.push_back(
            {"warning", OnScreen(camera, {p.x - size.x / 2, p.y - size.y / 2, size.x, size.y})});
      }
    }
  }
}

// Pickups and coins by the trigger that picks them up, as long as it can.
void ReadThings(const Scene& scene, const Camera& camera, ScreenView& view) {
  for (const char* tag : {"Shield", "Magnet", "SlowMow", "Boost", "Bullet", "Eye", "Coin"}) {
    for (const GameObject* o : scene.FindGameObjectsWithTag(tag)) {
      const Collider2D* trigger = o->GetComponent<Collider2D>();
      if (!trigger || !trigger->isActiveAndEnabled()) continue;
      // The tag is a plain char pointer, so it is wrapped to compare the letters and not the
      // addresses. Coins go to their own list; the rest keep their tag, which is how BossFight
      // finds a "Bullet" pickup.
      if (const std::optional<Rect> r = Covered(*trigger))
        (std::string_view(tag) == "Coin" ? view.coins : view.pickups).push_back({tag, OnScreen(camera, *r)});
    }
  }
}

void ReadBosses(const Scene& scene, const Camera& camera, ScreenView& view) {
  for (const char* tag : {"Boss1", "Boss2"}) {
    for (const GameObject* o : scene.FindGameObjectsWithTag(tag)) {
      const Boss* boss = o->GetComponent<Boss>();
      const Collider2D* hull = o->GetComponent<Collider2D>();
      const std::optional<Rect> r = hull ? Covered(*hull) : std::nullopt;
      // A boss without a hull of a known shape is left out altogether, since its place is what the
      // rest of the bot steers by.
      if (!boss || !r) continue;
      // Without a progress bar the health reads 0, the same as for a bar that has run empty.
      const float health = boss->myProgressBar ? boss->myProgressBar->healthPoints : 0;
      bool charging = false;
      // Only an object with a Boss1 component and a muzzle set can be charging; for others the
      // flag stays false. One lit sprite under the muzzle is enough, and BossFight counts the
      // frames in a row this holds to tell when the beam is due.
      if (const auto* first = o->GetComponent<Boss1>(); first && first->lazerSpawnLocation) {
        for (const SpriteRenderer* glow :
             first->lazerSpawnLocation->GetComponentsInChildren<SpriteRenderer>())
          charging = charging || (glow->isActiveAndEnabled() && glow->color.a > 0.05f);
      }
      std::optional<Rect> bar;
      // The bar's place is given only while the bar is active, though the health above is read
      // either way.
      if (boss->myProgressBar && boss->myProgressBar->gameObject().activeInHierarchy()) {
        if (const auto* rect = boss->myProgressBar->GetComponent<RectTransform>())
          bar = OnScreen(camera, rect->worldRect());
      }
      view.bosses.push_back({tag, OnScreen(camera, *r), health, charging, bar});
    }
  }
}

void ReadBars(const Scene& scene, const Camera& camera, ScreenView& view) {
  for (const GameObject* root : scene.Roots()) {
    for (const PowerUpPanelManager* bar : root->GetComponentsInChildren<PowerUpPanelManager>()) {
      // Bars are listed whatever their fill, empty ones too; BossFight tests for a fill above 0
      // itself to know whether the ship is armed.
      if (!bar->progBarEmpty || !bar->powerUpProgressBar) continue;
      // A bar without a rectangle still goes in, with an empty one, so that its fill is not lost.
      const auto* rect = bar->GetComponent<RectTransform>();
      view.bars.push_back({bar->powerUpName, bar->powerUpProgressBar->fillAmount,
                           rect ? OnScreen(camera, rect->worldRect()) : Rect{}});
    }
  }
}

// The smallest rectangle around both. {0, 0, 100, 50} and {80, -10, 40, 30} give {0, -10, 120,
// 60}: the far edges are compared, not the sizes.
Rect Union(Rect a, Rect b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
          std::max(a.y + a.height, b.y + b.height) - top};
}

// The band the HUD paints over the top of the world, the questions it docks there, and the coin
// counter.
void ReadHud(const Scene& scene, const Camera& camera, ScreenView& view) {
  if (const Touch* touch = scene.FindObjectOfType<Touch>(); touch && touch->coinsPanelAnim) {
    const GameObject& chip = touch->coinsPanelAnim->gameObject();
    const auto* rect = chip.GetComponent<RectTransform>();
    if (rect && chip.activeInHierarchy()) {
      const Rect r = OnScreen(camera, rect->worldRect());
      // The chip can be active yet slid off above the screen. At y = -60 and 50 high its lower
      // edge is at -10 and it is left out; at y = -20 it still shows and is kept.
      if (r.y + r.height > 0) view.coinChip = r;
    }
  }
  for (const GameObject* root : scene.Roots()) {
    for (const QuestionDock* dock : root->GetComponentsInChildren<QuestionDock>()) {
      if (dock->band && dock->band->gameObject().activeInHierarchy()) {
        // Starts unset and not as an empty rectangle, which would stretch the union to the
        // screen's corner.
        std::optional<Rect> band;
        for (const Image* part : dock->band->gameObject().GetComponentsInChildren<Image>()) {
          const auto* rect = part->GetComponent<RectTransform>();
          if (!rect || !Shows(*part)) continue;
          const Rect r = OnScreen(camera, rect->worldRect());
          band = band ? Union(*band, r) : r;
        }
        // A band with no part showing leaves the view's band as it was; if several docks show one,
        // the last read stays.
        if (band) view.hudBand = band;
      }
      // The nearest question goes in before the next one, so the first entry from a dock is the
      // nearest only while that one shows.
      for (const Ref<Label>& line : {dock->nearest, dock->next}) {
        if (!line || !ShowsText(*line)) continue;
        if (const std::optional<Rect> r = WhereDrawn(camera, *line))
          view.docked.push_back({line->text, *r, line->color});
      }
    }
  }
}

}  // namespace

ScreenView ScreenView::Read(const Scene& scene) {
  ScreenView view;
  const Camera* camera = Camera::main();
  // With no camera nothing can be placed on the screen, so the view comes back empty, without
  // texts or buttons either.
  if (!camera) return view;
  ReadGates(scene, *camera, view);
  ReadHazards(scene, *camera, view);
  ReadThings(scene, *camera, view);
  ReadBosses(scene, *camera, view);
  ReadBars(scene, *camera, view);
  ReadHud(scene, *camera, view);
  if (const GameObject* ship = scene.FindWithTag("Player")) {
    const Vector2 p = ship->transform().position();
    // A rectangle of no size turns the ship's middle into pixels by the same flip as everything
    // else.
    const Rect r = OnScreen(*camera, {p.x, p.y, 0, 0});
    view.ship = Vector2{r.x, r.y};
    const Player* player = ship->GetComponent<Player>();
    // The look comes from the first child of the skin, so the order of the skin's children
    // matters. Without a skin, a child or a sprite there, the ship's place is still given, but no
    // look.
    if (player && player->skin && !player->skin->transform().children().empty()) {
      if (const auto* primary =
              player->skin->transform().children().front()->gameObject().GetComponent<SpriteRenderer>())
        view.shipLook = Look{primary->sprite.name, primary->color};
    }
  }
  ReadTexts(scene, *camera, view);
  ReadButtons(scene, *camera, view);
  return view;
}

// Matches the whole text exactly and takes the first such button, whether or not it takes a tap.
// The pointer leads into this view's own list, so it must not outlive the view.
const ScreenView::ButtonSeen* ScreenView::ButtonWithText(const std::string& text) const {
  for (const ButtonSeen& b : buttons) {
    if (b.text == text) return &b;
  }
  return nullptr;
}

const ScreenView::ButtonSeen* ScreenView::TappableButtonNamed(const std::string& name) const {
  for (const ButtonSeen& b : buttons) {
    // Only the part after the last slash is compared, and all of it: in "Canvas/Menu/Play_Button"
    // the slash is at 11 and the comparison starts at 12, so "Play_Button" matches and "Button"
    // does not. A path without a slash is compared from its start.
    const size_t slash = b.path.rfind('/');
    if (b.takesTap &&
        b.path.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, name) == 0)
      return &b;
  }
  return nullptr;
}
