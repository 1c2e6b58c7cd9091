#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/geometry.h"
#include "platform/core/ui.h"

class Manager;
class Touch;

// The short lines that teach a new player the game while they play it: each thing's hint shows the
// first time that thing comes on screen, once per profile. The world does not wait, so a hint is
// read in flight: it takes a place on the screen clear of the question, every other text and the
// ship, and, where it can, of the gates and the hazards; it moves when one comes its way, and its
// reading time only runs while it shows.
class FirstHints : public Component {
 public:
  enum class Kind { Touch, AnswerRow, LetterGrid, Volley, Boss, PowerUp };
  static constexpr int kKinds = 6;
  // The stored key that remembers a kind's hint as read.
  static std::string_view KeyOf(Kind kind);
  // How long a line stays in view: time to read its words at an easy pace, with a first look.
  static float ReadingSeconds(std::string_view text);

  // What each kind's hint says; the power-up's comes from `powerUpTexts`, by the one taken.
  std::array<std::string, kKinds> texts;
  std::map<std::string, std::string, std::less<>> powerUpTexts;
  Ref<Manager> manager;
  Ref<Touch> touch;
  Ref<GameObject> card;  // a child of this object, shown while a hint is
  Ref<Image> back;
  Ref<Label> label;
  // The card's heights to choose from, as anchored positions in interface units, best first.
  std::vector<float> places;
  // The top of the screen that the HUD keeps for the score and the questions it shows.
  float keepClearOfTop = 320;
  float viewHalfHeight = 5;  // world units from the camera's middle to the top of the view

  void Start() override;
  void Update() override;

 private:
  struct Waiting {
    Kind kind;
    std::string text;
  };
  const std::string& TextOf(Kind kind) const { return texts[static_cast<size_t>(kind)]; }
  bool Wanted(Kind kind) const { return wanted_[static_cast<size_t>(kind)]; }
  void NoticeWhatAppeared();
  void Want(Kind kind, std::string text);
  // What the card must not cover and what it had better not cover, in world units.
  void Obstacles(std::vector<Rect>& never, std::vector<Rect>& rather) const;
  // The place to show the card at now, or -1 when every place is in the way of something.
  int ChoosePlace(const Rect& cardNow, float unitsPerPoint) const;
  void Show(float alpha);

  std::vector<Waiting> queue_;
  std::array<bool, kKinds> wanted_{};
  bool showing_ = false;
  int place_ = -1;
  float shownFor_ = 0;
  float fade_ = 0;
};
