/*
 * Builds the hint card on the HUD and fills a FirstHints component with the lines it shows, read
 * by name from a list file. Reading throws on an unknown, repeated, blank or absent hint, so a
 * component that gets past it has a line for each name the reader knows. The card and its label
 * are then made under the holder, handed to the component, and switched off last.
 */
#include "setup/HintTemplates.h"

#include <map>
#include <stdexcept>
#include <string>

#include "run/FirstHints.h"
#include "run/Manager.h"
#include "setup/Lists.h"
#include "setup/Look.h"
#include "setup/Widgets.h"
#include "ship/Touch.h"

namespace {

constexpr const char* kFile = "hints.txt";
constexpr Vector2 kCardSize{960, 150};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void ReadHints(FirstHints& hints) {
  using Kind = FirstHints::Kind;
  // Each name points at the string it fills and is erased once used, so a second use is no longer
  // found and whatever remains at the end is missing.
  std::map<std::string, std::string*, std::less<>> fields{
      {"touch", &hints.texts[static_cast<size_t>(Kind::Touch)]},
      {"answerRow", &hints.texts[static_cast<size_t>(Kind::AnswerRow)]},
      {"letterGrid", &hints.texts[static_cast<size_t>(Kind::LetterGrid)]},
      {"volley", &hints.texts[static_cast<size_t>(Kind::Volley)]},
      {"boss", &hints.texts[static_cast<size_t>(Kind::Boss)]},
  };
  // The addresses are kept while further names are indexed, so powerUpTexts must be a container
  // whose elements stay put as it grows.
  for (const char* powerUp : {"Shield", "Magnet", "SlowMow", "Boost", "Bullet", "Eye"})
    fields.emplace(powerUp, &hints.powerUpTexts[powerUp]);
  for (const ListEntry& entry : ReadListEntries(kFile)) {
    const std::string where = ListPath(kFile).string() + ":" + std::to_string(entry.line) + ": ";
    const auto bar = entry.text.find('|');
    // Only the first bar splits: "Shield | a | b" gives the name "Shield" and the text "a | b".
    // Without a bar the whole entry is the name and the text is empty.
    const std::string name = Trim(entry.text.substr(0, bar));
    const std::string text = bar == std::string::npos ? std::string() : Trim(entry.text.substr(bar + 1));
    const auto field = fields.find(name);
    if (field == fields.end())
      throw std::runtime_error(where + "\"" + name + "\" is not a hint, or is given twice");
    if (text.empty()) throw std::runtime_error(where + "expected a name, a bar and the hint's line");
    *field->second = text;
    fields.erase(field);
  }
  // The map is sorted, so of several missing hints the alphabetically first is named.
  if (!fields.empty())
    throw std::runtime_error(ListPath(kFile).string() + ": the hint " + fields.begin()->first +
                             " is missing");
}

}  // namespace

void BuildFirstHints(Scene& scene, Transform& hud, Manager& manager, Touch& touch) {
  GameObject& holder = MakeRect(scene, "FirstHints", hud, {0.5f, 0.5f}, {0, 0},
                                {look::kReferenceWidth, look::kReferenceHeight});
  FirstHints& hints = holder.AddComponent<FirstHints>();
  ReadHints(hints);
  hints.manager = manager;
  hints.touch = touch;
  hints.viewHalfHeight = look::kCameraHalfHeight;
  // Upper middle first, where the eye looks ahead of the ship; never in the top band, even with the
  // camera shaking.
  hints.places = {300, 500, 60, -180, -420, -660, -830};

  GameObject& card =
      MakeRect(scene, "Card", holder.transform(), {0.5f, 0.5f}, {0, hints.places[0]}, kCardSize);
  hints.back =
      MakeImage(scene, "Back", card.transform(), {0.5f, 0.5f}, {0, 0}, kCardSize, "panel", look::kNight);
  // A touch on the card is a touch on the game under it: the hint never stands between the finger
  // and the ship.
  hints.back->raycastTarget = false;
  Label& text = MakeLabel(scene, "Text", card.transform(), {0.5f, 0.5f}, {0, 0},
                          {kCardSize.x - 60, kCardSize.y - 20}, 46, Color::White());
  text.wordWrap = true;
  hints.label = text;
  hints.card = card;
  card.SetActive(false);
}
