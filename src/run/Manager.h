#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/anim.h"
#include "platform/core/audio.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/ui.h"
#include "run/DifficultySchedule.h"

// Conducts one run of the game scene: speed, difficulty, the generation cycle and the gates.
class ADmob_Manager;
class BossSpawner;
class ObstacleRespawner;
class PowerUpsSpawner;
class SocialNetworkingSharingManager;
class Touch;

class Manager : public Component {
 public:
  // Shared by everything that falls; outlives the scene.
  static inline float speed = 2.5f;
  static inline bool isGameStarted = false;
  static constexpr float realSpeed = 2.5f;
  static constexpr uint8_t speedLimiter = 7;

  // Difficulty and generation.
  int equationSolved = 0;
  int16_t level = 0;
  int blockslength = 2;
  int16_t shortletterBlocksNumber = 2;
  int16_t obstaclePartsToEnable = 1;
  int minValue = 0;
  int maxValue = 3;
  bool genAllFunctionCalled = false;
  bool isBlockToSpawn = true;
  bool canGenerateBlocks = true;
  float generatePeriod = 3.0f;
  int targetScoreToReachToIncreaseSpeed = 50;
  int16_t purcentageToSpawnLuckyBlock = 5;
  bool isLost = false;

  // Score and statistics.
  int score = 0;
  int scoreToShow = 0;
  int16_t scoreMultiplayerFactor = 1;
  int bestScore = 0;
  int remainingScore = 0;
  bool isBestScoreReached = false;
  int coinsAmount = 0;
  int totCoinsCollectedSinceYourFirstPlay = 0;
  int totBoostsCollected = 0;
  int totBulletCollected = 0;
  int totMagnetCollected = 0;
  int totShieldCollected = 0;
  int totEyeCollected = 0;
  int totSlowMowCollected = 0;
  int totRarePatternSolved = 0;
  int totalCoinsOwned = 0;
  int expReached = 0;
  int diamondsAmount = 0;
  std::vector<std::string> motivationalStrings;
  std::vector<std::string> loserWordsString;
  Color motivWordsColor = Color::White();

  // The gates.
  std::vector<Color> colors;
  Color randColor = Color::White();
  int rightAnswer = 0;
  std::string generatedEquations;
  std::vector<int> nums;
  int16_t indiceOfRightColor = -1;
  std::vector<std::string> wordListLength3, wordListLength4, wordListLength5, wordListLength6;
  std::string generatedWord;
  Template block;
  Template equationBlock;
  Ref<GameObject> blocksPos;
  Ref<GameObject> equationBlockPos;
  Ref<GameObject> newBlock;
  Ref<GameObject> newEqBlock;

  // Set in the scene setup.
  Ref<ObstacleRespawner> spawner;
  Ref<BossSpawner> bossSpawner;
  Ref<PowerUpsSpawner> powUpSpawner;
  Template explositionEffects;
  AudioClip destructionSound;
  AudioClip collectSound;
  AudioClip coinCollectSound;
  Ref<Label> scoreText;
  Ref<Label> scoreMultiplayerTxt;
  Ref<Label> remainingScoreTxt;
  Ref<Label> motivationalScoreText;
  Ref<Label> finalCoinsText;
  Ref<Label> diamondsAmountTxt;
  Ref<Label> diamondsPausedAmountTxt;
  Ref<Image> colorUnlockedAchivmentColor;

  // Losing, the second chance and the summary.
  bool hasSecondChance = true;
  // The final loss has run: nothing brings this run back any more.
  bool isRunOver = false;
  bool isDeathToEquation = false;
  // What the ship crashed into last: the killer's component for the run log ("Box" for a wrong
  // box), and in the summary's words.
  std::string lossCause;
  std::string lossWords;
  // The hazard or boss part that ended the run, for the crash picture.
  Ref<GameObject> killer;
  float speedBeforeDestruction = 0;
  bool isCoinsSkipAnimationButtonPressed = false;
  bool isCoinsIncreaseAnimationDone = false;
  bool isCoinsIncreaseAnimationUsingScoreDone = false;
  Ref<GameObject> LosePanel;
  Ref<GameObject> skipCoinsBtn;
  Ref<GameObject> pausePanel;
  Ref<GameObject> pauseBtn;
  Ref<Button> reviveAdsBtn;
  Ref<Button> reviveDiamondsBtn;
  Ref<ADmob_Manager> adMan;
  Ref<SocialNetworkingSharingManager> socialNetworkManager;
  Ref<Touch> touch;
  Ref<Label> coinsText;
  Ref<Label> finalScoreText;
  Ref<Label> bestScoreText;
  Ref<Label> reachLevelTxt;
  Ref<Label> lossCauseTxt;
  // Shown in the summary when the run beat a best there was to beat.
  Ref<GameObject> newBestMark;
  Ref<Image> levelProgressBar;

  // Taken from the conductor's own object at start.
  Ref<Animator> myAnim;
  Ref<AudioSource> myAudio;

  void Start() override;
  void Update() override;

  void LevelManager();
  void IncreaseEqSolvedValue();
  void ResetMinMaxValues();
  void IncreaseSpeed();
  Routine GenerateAll();
  void spawnBoss(int16_t bossIndex);
  // Runs as a routine of the dying boss's own object, so it ends with the boss.
  Routine DestroyBoss(Ref<GameObject> boss);
  void LoadStatsInGame();
  static int LoadLuckyPatternPercentage(int upgradeLevel);

  void GenerateColor();
  void GenerateBlock();
  void GenerateEquation();
  void GenerateEquationBlock();
  void GenerateList();
  void GenerateLetterBlock();
  void GenerateWordForLetterBlock();

  // Score and lifetime statistics.
  void IncrementScoreForDistanc(int points);
  void IncrementScoreForBullet(int points);
  void IncrementScoreForLetterBlock(int points);
  void DecreaseScore(int points, Color c);
  void CalculationRemainingScore();
  void IncrementTotCoinsCollected();
  void IncrementSkillStat(std::string_view tag);
  void SaveSomeStats();
  void CheckAchievementToUnlockColor();
  void SaveColorWithHtmlForm(const std::string& code);

  // Losing, the second chance, pause and the summary.
  void Lose(GameObject& ship, Vector2 shipPosition);
  void ReviveBtnsHanlder();
  void ReviveUsingDimaonds();
  void ReviveUsingAdsBtn();
  void Revive();
  void Lose_After_Second_Chance();
  void Play_Destruction_Sound();
  void PauseBtn();
  void ResumeBtn();
  void DestroyEveryThing();
  void LevelManagerAtTheEnd();
  void PlayAnimationAndEnablePanel();
  static int expNeededToReachLevel(int level);
  // A score beats the best only when there was one to beat: a first run that scores beats nothing.
  static bool IsNewBest(int bestBefore, int score) { return bestBefore > 0 && score > bestBefore; }
  Routine levelProrgessBarIncrease(float startExperience);
  Routine finalCoinsIncreaseAnimation(float delay);
  Routine finalCoinsIncreaseAnimationUsingScore();
  void SkipCoinsAnimation();
  void Display_HideScreenShowPreview();

 private:
  // Lost, and the final loss has not run: the one state a revival may leave.
  bool IsWaitingForSecondChance() const;
  void ApplyScheduleStep(const ScheduleStep& step);
  // A gain without the pop-up: distance flown and bullet hits.
  void AddQuietly(int points);
};
