#pragma once

#include <array>
#include <string_view>

// What the ship does with each tag it can meet. Any tag not listed is ignored.
enum class ContactAction {
  CollectCoin,
  PowerUp,
  AnswerBox,
  Letter,
  Hazard,  // lethal when the contact begins and while it lasts
  Boss,    // lethal when the contact begins
  None,
};

struct TagRule {
  std::string_view tag;
  ContactAction action;
};

inline constexpr std::array<TagRule, 13> kContactTable{{
    {"Coin", ContactAction::CollectCoin},
    {"Shield", ContactAction::PowerUp},
    {"Magnet", ContactAction::PowerUp},
    {"SlowMow", ContactAction::PowerUp},
    {"Boost", ContactAction::PowerUp},
    {"Bullet", ContactAction::PowerUp},
    {"Eye", ContactAction::PowerUp},
    {"blockNumber", ContactAction::AnswerBox},
    {"lettre", ContactAction::Letter},
    {"Killable", ContactAction::Hazard},
    {"Boss1", ContactAction::Boss},
    {"Boss2", ContactAction::Boss},
    {"Untagged", ContactAction::None},
}};

constexpr ContactAction ActionFor(std::string_view tag) {
  for (const TagRule& rule : kContactTable) {
    if (rule.tag == tag) return rule.action;
  }
  return ContactAction::None;
}
