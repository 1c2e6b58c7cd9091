#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "menu/UIManager.h"
#include "platform/core/loop.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/SavedNumbers.h"

namespace {

// A balance stops at the largest value a 32-bit integer holds rather than wrapping to a debt.
int32_t SaturatingAdd(int32_t balance, int64_t amount) {
  const int64_t sum = static_cast<int64_t>(balance) + amount;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

void Show(Ref<Label>& label, int64_t value) {
  if (label) label->text = std::to_string(value);
}

// Every count-up takes about this long, whatever it moves: the shown value steps by the amount
// each second. Past it the count ends on the true balance, since near the top of the range a
// single-precision step can round to nothing and would never arrive.
constexpr float kCountSeconds = 1;

enum class Direction { Up, Down };

// Counts `label` from `shown` to the balance `balance` points at, at `price` per second of game time.
// The balance is read afresh every frame: a later change started meanwhile is followed too.
Routine CountTo(const int32_t* balance, Ref<Label> label, float shown, int price, Direction direction) {
  float elapsed = 0;
  for (;;) {
    const bool arrived = direction == Direction::Up ? !(shown < static_cast<float>(*balance))
                                                    : !(shown > static_cast<float>(*balance));
    if (arrived || elapsed >= kCountSeconds) {
      Show(label, *balance);
      co_return;
    }
    const float step = Time::deltaTime() * static_cast<float>(price);
    shown += direction == Direction::Up ? step : -step;
    elapsed += Time::deltaTime();
    Show(label, static_cast<int64_t>(std::trunc(shown)));
    co_await EndOfFrame();
  }
}

}  // namespace

void UIManager::LoadCoinsData() {
  coinsAmount = StoredTally(Keys::COINS_AMOUNT);
  diamondAmount = StoredTally(Keys::DIAMONDS_AMOUNT, 10);
  Show(coinsAmountTxt, coinsAmount);
  Show(diamondAmountTxt, diamondAmount);
}

void UIManager::AddCoins(int amount) { StartRoutine(increaseMoneyAnimation(amount)); }

void UIManager::AddDiamonds(int amount) {
  diamondAmount = SaturatingAdd(diamondAmount, amount);
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, diamondAmount);
  Show(diamondAmountTxt, diamondAmount);
}

void UIManager::BuyFromCoins(int price) { StartRoutine(decreaseMoneyAnimation(price)); }

void UIManager::BuyFromDiamonds(int price) { StartRoutine(decreaseDiamondsAnimation(price)); }

void UIManager::ExchangeCoins(int amount) {
  if (diamondAmount < amount) {
    ShowAlertMsg("Insufficent diamonds", "You don't have enough diamonds", false);
    return;
  }
  // Both balances are saved together: a kill between the two writes must not eat the diamonds.
  PlayerPrefs::Batch batch;
  diamondAmount -= amount;
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, diamondAmount);
  Show(diamondAmountTxt, diamondAmount);
  const int64_t coins = static_cast<int64_t>(amount) * 1000;
  StartRoutine(increaseMoneyAnimation(
      static_cast<int>(std::min<int64_t>(coins, std::numeric_limits<int32_t>::max()))));
}

Routine UIManager::increaseMoneyAnimation(int price) {
  const float shown = static_cast<float>(coinsAmount);
  coinsAmount = SaturatingAdd(coinsAmount, price);
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, coinsAmount);
  return CountTo(&coinsAmount, coinsAmountTxt, shown, price, Direction::Up);
}

Routine UIManager::decreaseMoneyAnimation(int price) {
  const float shown = static_cast<float>(coinsAmount);
  coinsAmount = SaturatingAdd(coinsAmount, -static_cast<int64_t>(price));
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, coinsAmount);
  return CountTo(&coinsAmount, coinsAmountTxt, shown, price, Direction::Down);
}

Routine UIManager::decreaseDiamondsAnimation(int price) {
  const float shown = static_cast<float>(diamondAmount);
  diamondAmount = SaturatingAdd(diamondAmount, -static_cast<int64_t>(price));
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, diamondAmount);
  return CountTo(&diamondAmount, diamondAmountTxt, shown, price, Direction::Down);
}
