#pragma once
// The controller of the "Game" scene: one play session of the current song.
// Start-up and the frame loop live in GameController.cpp, boxes in
// GameControllerBoxes.cpp, touches in GameControllerTouch.cpp and the ways a
// session ends in GameControllerEnd.cpp.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/render/Camera.h"
#include "game/core/ObjectPool.h"
#include "game/gameplay/BoxBase.h"
#include "game/gameplay/ChartRecords.h"
#include "game/gameplay/PlayState.h"
#include "game/gameplay/SessionAds.h"
#include "game/gameplay/SessionHud.h"
#include "game/gameplay/SessionLevel.h"
#include "game/gameplay/Song.h"

class Character;
class HealthBar;
class LaneKey;
class MapData;
class MusicController;

class GameController : public engine::Component {
 public:
  static constexpr float DEFAULT_BOX_SIZE_OF_NOTE_SINGLE = 2.8f;
  static constexpr int kLaneCount = 4;
  static constexpr float kFocusSeconds = 0.5f;
  // Boxes one frame may spawn; a moment of thousands of notes spreads over frames.
  static constexpr int kMaxSpawnsPerFrame = 64;
  // Oldest a touch may be when judged (seconds of song); older stamps are not believed.
  static constexpr float kMaxTouchAge = 0.25f;
  static inline engine::Ref<GameController> THIS;
  static inline bool notDie = false;

  // Scene wiring.
  engine::Ref<engine::GameObject> boxsContainer;
  std::string boxSquareTemplate = "Game/BoxShort";
  std::string boxSquareLongTemplate = "Game/BoxLong";
  std::string boxNumTxtTemplate;
  std::string touchEffectTemplate;
  std::array<engine::Ref<engine::Transform>, kLaneCount> defaulBoxPos;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Transform> bottom1Transform;
  engine::Ref<engine::Transform> topTransform;
  std::string gDefaultTapArea = "Game/TapArea";
  engine::Ref<engine::GameObject> background;
  engine::Ref<HealthBar> healthBar;
  engine::Ref<engine::GameObject> gGameOver;
  engine::Ref<engine::Component> gameUI;  // a SessionHud
  engine::Ref<MusicController> musicController;
  engine::Ref<MapData> mapData;
  std::shared_ptr<ISessionLevel> level;

  // Owned state.
  ObjectPool boxSquarePool, boxSquareLongPool, boxNumPool, touchEffectPool;
  PlayState gameState = PlayState::PREPARING;
  // 64-bit: a PERFECT adds the running combo, so a long chart's score grows with the
  // square of its length. Stored and shown through judging::ClampScore.
  int64_t score = 0;
  int missCount = 0;
  int combo = 0;
  int notesSpawned = 0;
  int boxesOnScreen = 0, boxesPassed = 0, accuracyBoxCount = 0;
  // The player's boxes judged as hits; with missCount, the notes judged so far.
  int hitCount = 0;
  std::vector<engine::Ref<engine::GameObject>> heldBoxes;
  float boxSpeed = 0;
  float timeMoving = 1;
  float distanceMoving = 0;
  float gameSpeed = 1;
  float currentTimeMusic = 0;
  int timeWaitBeforStart = 4;
  float playClock = 0;
  float spawnHorizon = 0;
  engine::Ref<BoxBase> batchAnchor;
  float batchAnchorSize = 0;
  engine::Ref<BoxBase> lastSpawnedBox;
  engine::Ref<engine::GameObject> lastTouchedBox;
  engine::Ref<engine::Transform> tTapArea;
  std::array<engine::Ref<LaneKey>, kLaneCount> listTouchEffect;
  bool isRevival = false;
  std::string songID = "tutorial";
  bool isDataSwap = false;
  float lastMainNoteEnd = -10;
  bool hasStarted = false;
  bool canStart = false;
  engine::RoutineHandle animationRoutine;
  engine::Ref<Character> focusedCharacter;
  float focusTimer = 0, focusInterval = 0, lastFocusSwitchTime = 0;
  bool focusOnOpponent = true;

  // Raised once when the session is over for good (song end, leaving, or a
  // game over that is not revived); the flag says whether it failed to start.
  engine::Event<bool> onSessionEnd;
  bool sessionEnded = false;
  bool sessionFailed = false;
  // Scene to go back to when leaving; empty loads nothing (the driver quits).
  bool loadScenesOnLeave = true;
  // The ad service (banner, interstitial on the way out); may be empty.
  std::shared_ptr<SessionAds> ads;

  // Queries.
  bool isPlaying() const { return gameState == PlayState::PLAYING; }
  bool isPreparing() const { return gameState == PlayState::PREPARING; }
  // Play, its start count-down, or the wait before it may be paused; an ended run may not.
  bool CanPause() const;
  float tapLineY() const;
  float boardY() const;
  const std::vector<engine::Ref<engine::GameObject>>& shortBoxes() const {
    return boxSquarePool.usedObjects();
  }
  const std::vector<engine::Ref<engine::GameObject>>& longBoxes() const {
    return boxSquareLongPool.usedObjects();
  }
  float laneX(int lane) const;
  int chartNoteCount() const;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  int ExecutionOrder() const override { return -10; }

  // Session.
  void initGame(const Song& song);
  void startGame(int mode);
  void PauseGame();
  void ResumeGame();
  void replay();
  void loadOldGame() {}
  void _Replay();

  // Boxes.
  void ParseMap();
  BoxBase* SpawnBox(std::vector<NoteRecord> notes, std::vector<NoteRecord> extra, int num,
                    float length, float speed, float size, bool isMine, int noteId,
                    int indexInBatch, bool show);
  engine::GameObject* TakeBoxObject(int num, float size);
  int GetLanePosition(int noteId, engine::Vec3* point) const;
  bool isTriggerEnterTop(const BoxBase& box) const;
  bool isTriggerEnterBottom1(const BoxBase& box) const;
  bool isTriggerExitBottom1(const BoxBase& box) const;
  bool isTriggerPerfect(BoxBase& box);
  bool IsBoxTouchLine(const BoxBase& box) const;
  void ResetBoard();

  // Touches.
  void HandleTouches();
  std::vector<BoxBase*> getBoxTouched(engine::Vec3 point, bool longOnly, bool includeHit);
  bool IsBoxAtLine(engine::Vec3 point, const BoxBase& box, bool isLong, bool includeHit) const;
  bool IsBoxNearLine(engine::Vec3 point, const BoxBase& box, bool isLong, bool includeHit) const;
  // The tap line's y as seen by the touch being handled (tapLineY outside touch handling).
  float touchLineY() const { return tapLineY() - touchLead_; }
  // World units the board has moved between a touch's moment and this frame.
  float TouchLead(const engine::Touch& touch) const;
  void TouchBegan(BoxBase& box);
  void TouchHeld(BoxBase& box);
  void TouchEnded(BoxBase& box);
  void CheckMissPress(float x, float y,
                      const std::vector<engine::Ref<engine::GameObject>>& current);
  bool IsPressLine(float y) const;
  int GetLanePress(float x) const;
  void MissPressButton(int lane);
  void TruePressButton(bool isOpponent);
  void PlayTouchAnim(int lane);
  void StartLoopTouchAnim(int lane);
  void StopLoopTouchAnime(int lane);
  void addTouchEffect(engine::Vec3 position, int lane);

  // Judging and score.
  HitJudgement JudgeBox(const BoxBase& box) const;
  HitJudgement PlayBoxTouchedEffectText(BoxBase& box);
  int GetScoreTouchedBonus(HitJudgement j) const;
  // A "+n" text from boxNumPool over the box; the box keeps it as its scoreText.
  void playAddScoreText(BoxBase& box, int n);
  int GetScoreBonusBySpeed() const;
  int GetScoreBonusByGameSpeed() const;
  void updateScore(int64_t newScore);
  void MissNote(int units);
  float GetAccuracy() const;
  // The speed the round is played at, as the result shows it: the song's multiple for the
  // difficulty times the game speed.
  float playedSpeed() const { return gameSpeed * speedMultiple_; }
  void countBoxPass();
  void countBoxInScreen();
  int difficultyValue() const;

  // Speed, end, leaving.
  void resetSpeed();
  void ChangeSpeed(float speed);
  float GetTrueSpeed() const;
  bool changeGameSpeed(float s);
  void OnSongEnd();
  void NextLevel();
  void PreviousLevel();
  void GoToHome();
  void ReloadScene();
  void PreGameOver();
  void gameOver();
  void Revival();
  // A revival paid by a full-screen ad: the run stays still until `adOnScreen` turns false.
  void RevivalWhenAdClosed(std::function<bool()> adOnScreen, std::function<void()> then);
  // Ends a session that cannot start: a toast, then back to the previous screen.
  void FailSession(const std::string& why);

  // Story sequences and camera focus.
  void OnStartAnimationsDone();
  void OnEndAnimationsDone();
  void OnLoseAnimationsDone();
  void FocusCharacter(Character* c);
  void NoteFocus(BoxBase& box);

  SessionHud* hud() const;

 private:
  engine::Routine CountDownRoutine(bool isPause);
  engine::Routine StartPlayRoutine(float ms, bool isPause);
  engine::Routine ReleaseTouchEffect(engine::Ref<engine::GameObject> effect);
  engine::Routine NextLevelCor();
  engine::Routine GoToHomeCor(std::string scene, float wait);
  engine::Routine ReviveAfterAd(std::function<bool()> adOnScreen, std::function<void()> then);
  void StartCountDown(bool isPause);
  // How far the board moves this frame, in seconds of song.
  float BoardStep(float dt);
  // The lane letters go once the player has had a few seconds with them.
  void HideLaneLetters();
  void EndSession(bool failed);
  void ClearSubscriptions();
  // The background's x for a focus slide towards `x`, held where every singer stays whole in
  // the camera's view (or at least the focused one, when the stage is wider than the view).
  float FramedSlide(float x, const Character& focused) const;
  void ReturnScoreTexts();
  void PauseKey();
  void DebugKeys();

  // Boxes on the board per lane, in spawn order (the order of their anchors): a touch looks
  // only at the lanes its column reaches, from the lowest box up.
  struct LaneEntry {
    engine::Ref<BoxBase> box;
    int boxID = 0;  // pooled boxes are reused: the id tells this spawn from a later one
  };
  std::array<std::vector<LaneEntry>, kLaneCount> laneBoxes_;
  // The rest of a row whose boxes did not all fit in one frame.
  NoteRow pendingRow_;
  float batchAnchorY_ = 0;  // board height of the first box of the current batch
  size_t pendingGroup_ = 0;
  // The tap line as the board saw it at the moment of the touch being handled: boxes were
  // higher then by the distance the board has moved since.
  float touchLead_ = 0;
  double boardSongClock_ = -1;  // the song clock the board was last moved to (-1: none)

  float cameraRatio_ = 1;
  engine::Ref<engine::GameObject> mapObject_;
  engine::Ref<engine::GameObject> tapObject_;
  engine::RoutineHandle countDown_, startPlay_;
  int dieId_ = 0;
  int musicFailId_ = 0;
  std::vector<std::pair<engine::Ref<Character>, int>> beatIds_;
  bool songEndDone_ = false, preGameOverDone_ = false, gameOverDone_ = false,
       nextLevelDone_ = false, leaving_ = false;
  float backgroundTargetX_ = 0;
  float speedMultiple_ = 1;
};
