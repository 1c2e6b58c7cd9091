/*
 * Takes one reading of the scene through ScreenView and writes it as lines of text, grouped by
 * kind in a fixed order; only the scene's name and the state line come from the scene itself. Gate
 * and State end their own lines, while Place writes just four numbers and leaves spaces and line
 * ends to its caller. Write errors stay in the stream, so they are looked for once, at the end.
 */
#include "app/SceneReport.h"

#include <fstream>
#include <string>

#include "bot/ScreenView.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "run/Manager.h"

namespace {

// Texts go last on their line, their line breaks written as \n.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out;
}

// The dash holds the place of an empty label, so the fields after it keep their positions when a
// line is split at spaces.
std::string Word(const std::string& text) { return text.empty() ? "-" : OneLine(text); }

// From the game's area to the window, past any letterbox bar.
void Place(std::ofstream& out, Rect r) {
  // Only the position moves: with the origin at 40, 0 a box at 10, 5 is written at 50, 5, its size
  // unchanged.
  const Vector2 origin = Screen::origin();
  out << r.x + origin.x << ' ' << r.y + origin.y << ' ' << r.width << ' ' << r.height;
}

void Gate(std::ofstream& out, const char* kind, const ScreenView::Gate& g) {
  out << kind << ' ' << Word(g.text) << ' ';
  Place(out, g.rect);
  out << ' ' << g.color.r << ' ' << g.color.g << ' ' << g.color.b << ' ' << g.color.a << '\n';
}

void State(std::ofstream& out, const Scene& scene) {
  // A scene without a Manager gets no state line, so readers must not count on one.
  const Manager* m = scene.FindObjectOfType<Manager>();
  if (!m) return;
  const bool paused = m->pausePanel && m->pausePanel->activeInHierarchy();
  out << "state score " << m->scoreToShow << " gates " << m->equationSolved << " lost " << (m->isLost ? 1 : 0)
      << " paused " << (paused ? 1 : 0) << " timescale " << Time::timeScale() << " speed " << Manager::speed
      << '\n';
}

}  // namespace

bool WriteSceneReport(Scene& scene, const std::filesystem::path& file) {
  std::ofstream out(file);
  if (!out) return false;
  const ScreenView view = ScreenView::Read(scene);
  out << "# KIND LABEL X Y W H R G B A\n";
  out << "scene " << Word(scene.name()) << '\n';
  State(out, scene);
  for (const auto& box : view.boxes) Gate(out, "box", box);
  for (const auto& banner : view.banners) Gate(out, "banner", banner);
  for (const auto& letter : view.letters) {
    out << "letter " << Word(letter.text) << ' ';
    Place(out, letter.rect);
    out << '\n';
  }
  for (const auto& hazard : view.hazards) {
    // Both kinds share one word and drop the KIND field, unlike the obstacles.
    if (hazard.kind == "shock" || hazard.kind == "warning") {
      out << "shock ";
    } else {
      out << "obstacle " << hazard.kind << ' ';
    }
    Place(out, hazard.rect);
    out << '\n';
  }
  for (const auto& pickup : view.pickups) {
    out << "pickup " << pickup.tag << ' ';
    Place(out, pickup.rect);
    out << '\n';
  }
  for (const auto& coin : view.coins) {
    out << "coin ";
    Place(out, coin.rect);
    out << '\n';
  }
  for (const auto& boss : view.bosses) {
    out << "boss " << boss.name << ' ';
    Place(out, boss.rect);
    out << ' ' << boss.health;
    // The health bar's rectangle is optional and comes last: a boss line has 7 fields without it
    // and 11 with it.
    if (boss.bar) {
      out << ' ';
      Place(out, *boss.bar);
    }
    out << '\n';
  }
  if (view.hudBand) {
    out << "hud ";
    Place(out, *view.hudBand);
    out << '\n';
  }
  for (const auto& dock : view.docked) Gate(out, "dock", dock);
  for (const auto& bar : view.bars) {
    out << "bar " << bar.tag << ' ' << bar.fill << ' ';
    Place(out, bar.rect);
    out << '\n';
  }
  if (view.coinChip) {
    out << "chip ";
    Place(out, *view.coinChip);
    out << '\n';
  }
  if (view.ship) {
    const ScreenView::Look look = view.shipLook.value_or(ScreenView::Look{"", Color::White()});
    // The ship is written as a gate to get the same fields; only its position is known here, so
    // width and height are 0, and without a look its colour is white.
    Gate(out, "ship", {look.picture, {view.ship->x, view.ship->y, 0, 0}, look.tint});
  }
  for (const auto& label : view.labels) {
    out << "label " << label.path << ' ';
    Place(out, label.rect);
    // The text may hold spaces, so it comes last: whatever follows the four numbers belongs to it.
    out << ' ' << OneLine(label.text) << '\n';
  }
  for (const auto& button : view.buttons) {
    out << "button " << button.path << ' ';
    Place(out, button.rect);
    out << ' ' << (button.takesTap ? "on" : "off") << '\n';
  }
  out.close();  // a full disk shows only now
  return !out.fail();
}
