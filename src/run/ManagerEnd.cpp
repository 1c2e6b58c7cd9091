/*
 * Ends a run, or holds it for a second chance, and then pays it out. A crash enters through Lose,
 * which stops the run and either offers a revival or goes straight to Lose_After_Second_Chance.
 * Revive sets the run going again; the other path saves experience, counters and best score, then
 * starts the animations. Those animations use up scoreToShow and coinsAmount, so the saving has to
 * read both before the coin count starts.
 */
#include <charconv>
#include <cmath>
#include <string>

#include "menu/UIManager.h"
#include "platform/core/draw.h"
#include "platform/core/game_object.h"
#include "platform/core/loop.h"
#include "platform/os/log.h"
#include "platform/stores/prefs.h"
#include "run/Keys.h"
#include "run/LabelText.h"
#include "run/Manager.h"
#include "run/SavedNumbers.h"
#include "services/ADmob_Manager.h"
#include "services/GpgsScript.h"
#include "services/SocialNetworkingSharingManager.h"
#include "ship/Touch.h"

namespace {

constexpr int kTopLevel = 20;
constexpr int kRevivalPrice = 3;  // diamonds
constexpr float kCountStep = 0.05f;

void SetActive(const Ref<GameObject>& o, bool active) {
  if (o) o->SetActive(active);
}

// Reads the leading digits of a label. A missing label or text that starts with no number gives 0,
// because from_chars leaves n alone when it fails.
int LabelNumber(const Ref<Label>& label) {
  int n = 0;
  if (label) std::from_chars(label->text.data(), label->text.data() + label->text.size(), n);
  return n;
}

}  // namespace

void Manager::Lose(GameObject& ship, Vector2 shipPosition) {
  // Two deadly contacts in one physics step must not cost the second chance and the run together.
  if (isLost) return;
  // Comes before the ship is destroyed and the explosion is spawned, so both are still as they
  // were at the crash.
  if (socialNetworkManager)
    socialNetworkManager->TakeScreenShot(*this, shipPosition, scoreToShow, generatedEquations);
  if (explositionEffects) Instantiate(explositionEffects, shipPosition, 0, nullptr);
  Play_Destruction_Sound();
  // Revive restores this speed. A second pass would overwrite it with the 0 set below, which the
  // isLost check also prevents.
  speedBeforeDestruction = speed;
  speed = 0;
  isLost = true;
  SetActive(pauseBtn, false);
  Destroy(ship);
  // A SlowMow's end timer goes with the ship, so the slow game time is undone here; a pause stays.
  if (Time::timeScale() != 0) Time::SetTimeScale(1);
  UIManager::SwitchMusic(false);
  if (!hasSecondChance) {
    Lose_After_Second_Chance();
    return;
  }
  // Spent as soon as it is offered, so a crash after a revival ends the run at once.
  hasSecondChance = false;
  ReviveBtnsHanlder();
  if (myAnim) myAnim->Play("SecondChangePanel");
}

// Dims the diamond button when the balance is short: 2 diamonds disable it, 3 leave it as it is.
// The video button is lit by AdBtnHandler, and only if a video is loaded.
void Manager::ReviveBtnsHanlder() {
  if (diamondsAmount <= kRevivalPrice - 1 && reviveDiamondsBtn) {
    if (auto* image = reviveDiamondsBtn->GetComponent<Image>()) image->color = {1, 1, 1, 0.5f};
    reviveDiamondsBtn->interactable = false;
  }
  if (adMan) adMan->AdBtnHandler();
}

void Manager::ReviveUsingDimaonds() {
  // Diamonds are paid only for a revival that happens.
  if (!IsWaitingForSecondChance()) return;
  // Relies on ReviveBtnsHanlder having disabled the button below the price; Tally keeps the stored
  // balance from going under 0.
  PlayerPrefs::SetInt(Keys::DIAMONDS_AMOUNT, Tally(int64_t{diamondsAmount} - kRevivalPrice));
  Revive();
}

void Manager::ReviveUsingAdsBtn() {
  if (adMan) adMan->ShowRewardedVideo();
}

// True only between a crash and the summary. isLost stays set once the run is over, so isRunOver
// is needed to tell the two apart.
bool Manager::IsWaitingForSecondChance() const { return isLost && !isRunOver; }

void Manager::Revive() {
  // A reward that comes late or twice finds the ship flying again, or the run over for good.
  if (!IsWaitingForSecondChance()) {
    Debug::Log("Revive ignored: the run is not waiting for a second chance");
    return;
  }
  SetActive(pauseBtn, true);
  speed = speedBeforeDestruction;
  if (myAnim) myAnim->SetBool("isRevived", true);
  if (touch && touch->fingerTuto) touch->fingerTuto->SetActive(true);
  isDeathToEquation = false;
  isLost = false;
  isGameStarted = false;
}

void Manager::Lose_After_Second_Chance() {
  // The run's results are saved whole or not at all, even if the game is killed right now.
  const PlayerPrefs::Batch results;
  // From here on Revive refuses, so a late reward cannot restart a run that is being paid out.
  isRunOver = true;
  // Comes before SaveSomeStats, which stores this total. Every full 10 points count as one coin:
  // 57 points add 5.
  totCoinsCollectedSinceYourFirstPlay =
      Tally(int64_t{totCoinsCollectedSinceYourFirstPlay} + scoreToShow / 10);
  LevelManagerAtTheEnd();
  // Must precede the colour check, which reads back the death count stored here.
  SaveSomeStats();
  CheckAchievementToUnlockColor();
  PlayAnimationAndEnablePanel();
  Debug::Log("Coins amount = " + std::to_string(coinsAmount));
  Show(coinsText, std::to_string(coinsAmount));
  StartRoutine(finalCoinsIncreaseAnimation(1.1f));
}

void Manager::Play_Destruction_Sound() {
  if (UIManager::isSfxOn && myAudio) myAudio->PlayOneShot(destructionSound);
}

void Manager::PauseBtn() {
  // RunStateOf takes an active panel as the sign of a pause, so the panel and the time scale
  // change together.
  SetActive(pausePanel, true);
  Time::SetTimeScale(0);
}

void Manager::ResumeBtn() {
  SetActive(pausePanel, false);
  Time::SetTimeScale(1);
}

// Clears the play area by tag; an object whose tag is not in this list stays.
void Manager::DestroyEveryThing() {
  for (const char* tag :
       {"Killable", "blockNumber", "Coin", "Shield", "SlowMow", "Boost", "Magnet", "lettre"}) {
    for (GameObject* o : scene().FindGameObjectsWithTag(tag)) Destroy(*o);
  }
}

// Experience at which a level is completed, doubling each time: 1000 for level 1, 2000 for level
// 2, 4000 for level 3. Level 20 needs 524,288,000, which still fits an int.
int Manager::expNeededToReachLevel(int level) {
  if (level == 0) return 0;
  return 1000 * static_cast<int>(std::pow(2.0f, static_cast<float>(level - 1)));
}

namespace {

// Share of the current level already covered; level must be at least 1. With 2500 experience at
// level 3, it is (2500 - 2000) / (4000 - 2000) = 0.25.
float BarFill(float experience, int level) {
  const auto low = static_cast<float>(Manager::expNeededToReachLevel(level - 1));
  const auto high = static_cast<float>(Manager::expNeededToReachLevel(level));
  return (experience - low) / (high - low);
}

}  // namespace

// Stores the new experience at once but sets the level and bar from the old one, leaving
// levelProrgessBarIncrease to climb the difference on screen. At the top level no more experience
// is added.
void Manager::LevelManagerAtTheEnd() {
  if (UIManager::reachedLevel == kTopLevel) {
    Show(reachLevelTxt, std::to_string(kTopLevel));
    if (levelProgressBar) levelProgressBar->fillAmount = 1;
    return;
  }
  const int old = expReached;
  expReached = Tally(int64_t{old} + scoreToShow);
  PlayerPrefs::SetInt(Keys::XP_LEVEL, expReached);
  // Searches from the top for the first level whose start has been reached: 2500 fails at 4000 for
  // level 4 and passes at 2000 for level 3.
  for (int n = kTopLevel; n >= 1; --n) {
    if (old >= expNeededToReachLevel(n - 1)) {
      UIManager::reachedLevel = static_cast<int16_t>(n);
      break;
    }
  }
  Show(reachLevelTxt, std::to_string(UIManager::reachedLevel));
  if (UIManager::reachedLevel == kTopLevel) {
    if (levelProgressBar) levelProgressBar->fillAmount = 1;
    return;
  }
  if (levelProgressBar)
    levelProgressBar->fillAmount = BarFill(static_cast<float>(old), UIManager::reachedLevel);
  StartRoutine(levelProrgessBarIncrease(static_cast<float>(old)));
}

Routine Manager::levelProrgessBarIncrease(float startExperience) {
  // Taken once up front, because the coin count and its skip button lower scoreToShow while the
  // bar is still filling.
  const auto gain = static_cast<float>(scoreToShow);
  co_await Wait(1);
  float x = startExperience;
  while (x < static_cast<float>(expReached)) {
    // The bar gains the run's score times the level every second, so at level 3 a run's gain takes
    // about a third of a second.
    x += Time::deltaTime() * gain * static_cast<float>(UIManager::reachedLevel);
    const float fill = BarFill(x, UIManager::reachedLevel);
    if (levelProgressBar) levelProgressBar->fillAmount = fill;
    if (fill >= 1 && UIManager::reachedLevel < kTopLevel) {
      ++UIManager::reachedLevel;
      if (myAnim) myAnim->Play("LevelUpAnmation");
      Show(reachLevelTxt, std::to_string(UIManager::reachedLevel));
    }
    co_await EndOfFrame();
  }
  // The last step can overshoot expReached, so the bar is set to the exact value.
  if (levelProgressBar) {
    levelProgressBar->fillAmount = UIManager::reachedLevel == kTopLevel
                                       ? 1
                                       : BarFill(static_cast<float>(expReached), UIManager::reachedLevel);
  }
}

// Runs before the coin count, which would drain both the score label copied here and the
// scoreToShow compared with the best. The new-best mark is decided against the stored best before
// that is replaced.
void Manager::PlayAnimationAndEnablePanel() {
  SetActive(LosePanel, true);
  if (myAnim) myAnim->Play("GameOver");
  if (finalScoreText && scoreText) finalScoreText->text = scoreText->text;
  int best = StoredTally(Keys::BEST_SCORE);
  SetActive(newBestMark, IsNewBest(best, scoreToShow));
  Show(lossCauseTxt, lossWords);
  if (best < scoreToShow) {
    best = scoreToShow;
    PlayerPrefs::SetInt(Keys::BEST_SCORE, best);
  }
  Show(bestScoreText, "Best : " + std::to_string(best));
  Debug::Log(std::to_string(scoreToShow));
  GpgsScript::addScoreLeaderBoard(scoreToShow);
}

// Counts collected coins into the final label while finalCoinsIncreaseAnimationUsingScore adds the
// score's coins to the same label. Each reads the number back and adds 1, so neither overwrites
// the other's progress.
Routine Manager::finalCoinsIncreaseAnimation(float delay) {
  co_await Wait(delay);
  StartRoutine(finalCoinsIncreaseAnimationUsingScore());
  if (coinsAmount > 0 && myAnim) myAnim->Play("FinalCoinsIncrement");
  while (coinsAmount > 0) {
    --coinsAmount;
    Show(coinsText, std::to_string(coinsAmount));
    Show(finalCoinsText, std::to_string(Tally(int64_t{LabelNumber(finalCoinsText)} + 1)));
    co_await Wait(kCountStep);
  }
  if (myAnim) myAnim->SetBool("coinsAmountOver", true);
  // Whichever of the two counts finishes last hides the skip button.
  isCoinsIncreaseAnimationDone = true;
  if (isCoinsIncreaseAnimationUsingScoreDone) SetActive(skipCoinsBtn, false);
}

Routine Manager::finalCoinsIncreaseAnimationUsingScore() {
  // Rounded down to whole coins: 57 points give five steps and leave 7, which the label then drops
  // to 0.
  int r = (scoreToShow / 10) * 10;
  if (r > 0 && myAnim) myAnim->Play("FinalScoreCoinsIncrement");
  while (r > 0 && !isCoinsSkipAnimationButtonPressed) {
    r -= 10;
    scoreToShow -= 10;
    Show(scoreText, std::to_string(scoreToShow));
    Show(finalCoinsText, std::to_string(Tally(int64_t{LabelNumber(finalCoinsText)} + 1)));
    co_await Wait(kCountStep);
  }
  Show(scoreText, "0");
  if (myAnim) myAnim->SetBool("coinsScoreAmountOver", true);
  isCoinsIncreaseAnimationUsingScoreDone = true;
  if (isCoinsIncreaseAnimationDone) SetActive(skipCoinsBtn, false);
}

// Adds to the label what both counts still owe: a label at 120, 57 points and 3 coins give 120 + 5
// + 3 = 128. Pressing midway gives the same sum, since each step moves one coin to the label.
void Manager::SkipCoinsAnimation() {
  const int shown = Tally(int64_t{LabelNumber(finalCoinsText)} + scoreToShow / 10 + coinsAmount);
  Show(finalCoinsText, std::to_string(shown));
  SetActive(skipCoinsBtn, false);
  PlayerPrefs::SetInt(Keys::COINS_AMOUNT, shown);
  scoreToShow = 0;
  coinsAmount = 0;
  // The score count runs on its own local remainder, so zeroing scoreToShow would not stop it; the
  // coin count stops on coinsAmount.
  isCoinsSkipAnimationButtonPressed = true;
  if (myAnim) {
    myAnim->SetBool("coinsAmountOver", true);
    myAnim->SetBool("coinsScoreAmountOver", true);
  }
  Show(scoreText, "0");
  Show(coinsText, "0");
}

void Manager::Display_HideScreenShowPreview() {
  if (myAnim) myAnim->SetBool("isPreviewScreenShot", !myAnim->GetBool("isPreviewScreenShot"));
}
