/*
 * Gives the code that reads or writes PlayerPrefs one shared set of compile-time strings, with no
 * state of its own. Manager loads its tallies through them, and FirstHints maps each kind of hint
 * to one. A changed value here points at a different stored entry, so progress saved under the old
 * spelling would no longer be found.
 */
#pragma once

#include <array>
#include <string_view>

// The preference keys of the game, letter for letter as they are stored.
class Keys {
 public:
  static constexpr std::string_view BEST_SCORE = "BestScore";
  // The stored spellings follow no single pattern (boosts are plural, bullets singular), so a key
  // cannot be worked out from its constant's name.
  static constexpr std::string_view TOTAL_COINS_COLLECTED = "totCoinsCollected";
  static constexpr std::string_view TOTAL_BOOSTS_COLLECTED = "totBoostsCollected";
  static constexpr std::string_view TOTAL_BULLETS_COLLECTED = "totBulletCollected";
  static constexpr std::string_view TOTAL_MAGNET_COLLECTED = "totMagnetCollected";
  static constexpr std::string_view TOTAL_SHIELD_COLLECTED = "totShieldCollected";
  static constexpr std::string_view TOTAL_EYE_COLLECTED = "totEyeCollected";
  static constexpr std::string_view TOTAL_SLOW_MOW_COLLECTED = "totSlowMowCollected";
  static constexpr std::string_view TOTAL_RARE_PATTERN_SOLVED = "totRarePatternSolved";
  static constexpr std::string_view TOTAL_DEATHS = "totDeaths";
  static constexpr std::string_view DAY_IN_ROW_REWARD = "dayInRowReward";
  static constexpr std::string_view NEXT_TIME_STAMP_REWARD = "nextTimeStampReward";
  static constexpr std::string_view XP_LEVEL = "expLevel";
  static constexpr std::string_view COINS_AMOUNT = "coinsAmount";
  static constexpr std::string_view DIAMONDS_AMOUNT = "diamonAmount";
  static constexpr std::string_view MUSIC = "music";
  static constexpr std::string_view SFX = "sfx";
  // Holds an upgrade level, not a percentage: Manager::LoadLuckyPatternPercentage turns level 0
  // into 5 and level 3 into 20.
  static constexpr std::string_view POW_UP_LUCKY_PATTERN = "luckyPat";
  // These six strings are also the scene tags that FirstHints::Obstacles looks for, written out
  // there as literals, so the two uses do not change together.
  static constexpr std::string_view BULLET = "Bullet";
  static constexpr std::string_view MAGNET = "Magnet";
  static constexpr std::string_view SLOW_MOW = "SlowMow";
  static constexpr std::string_view SHIELD = "Shield";
  static constexpr std::string_view EYE = "Eye";
  static constexpr std::string_view BOOST = "Boost";
  // What the upgrades page sells levels of: the six power-ups' durations and the letter grids' chance.
  static constexpr std::array<std::string_view, 7> UPGRADES{
      SHIELD, MAGNET, SLOW_MOW, BOOST, BULLET, EYE, POW_UP_LUCKY_PATTERN};
  static constexpr std::string_view SHIP_SKIN = "skinOwned";
  static constexpr std::string_view TRAIL_SKIN = "trailOwned";
  static constexpr std::string_view SHIP_SKIN_SELECTED = "playerSkin";
  static constexpr std::string_view TRAIL_SKIN_SELECTED = "playerTrailSkin";
  static constexpr std::string_view PRIMARY_COLOR = "primCol";
  static constexpr std::string_view SECONDARY_COLOR = "secCol";
  static constexpr std::string_view QUEST = "Quest";
  static constexpr std::string_view FIRST_TIME_GAME_OPEN = "firstTime_03";
  // Set once each first-run hint has been read: the first touch, answer row, letter grid, volley,
  // boss and power-up.
  static constexpr std::string_view HINT_TOUCH = "hintTouch";
  // Any value but 0 counts as read. FirstHints stores 1 once the line's full time has run, so a
  // hint cut short by a loss stays unread.
  static constexpr std::string_view HINT_ANSWER_ROW = "hintAnswerRow";
  static constexpr std::string_view HINT_LETTER_GRID = "hintLetterGrid";
  static constexpr std::string_view HINT_VOLLEY = "hintVolley";
  static constexpr std::string_view HINT_BOSS = "hintBoss";
  static constexpr std::string_view HINT_POWER_UP = "hintPowerUp";
};
