#pragma once
// One falling note box on the board: hit, held and released by touches (or
// automatically for the opponent), judged once, and returned to its pool.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ObjectPool.h"
#include "game/gameplay/NoteRecord.h"
#include "game/gameplay/PlayState.h"

class GameController;

class BoxBase : public engine::Component {
 public:
  static constexpr float SIZE_X = 0.79f;
  static constexpr float EXTRA_X = 0.3f;

  // Template pieces (any may be unset).
  std::vector<engine::SpriteRef> iconSpriteList, iconSpriteListOpponent;
  std::vector<engine::SpriteRef> lineSpriteList, lineSpriteListOpponent;
  std::vector<engine::SpriteRef> lineEndSpriteList, lineEndSpriteListOpponent;
  engine::Ref<engine::GameObject> lineObj, cloneLineObj;
  engine::Ref<engine::SpriteRenderer> icon, line, lineEnd, lineClone, lineCloneEnd;

  int boxID = 0;
  int num = 0;
  std::vector<NoteRecord> listNotes, listNotesExtra;
  float speed = 0;
  float sizeY = 0;
  int lane = 0;
  int animIndex = 0;
  bool isOpponent = false;
  bool isShowNote = true;
  bool isTouched = false;
  bool canTouchLong = false;
  float startTouchPositionY = 0;
  float heldDepth = 0;
  float touchContainerY = 0;
  float heldLength = 0;
  bool isEnded = false;
  bool enteredTop = false, enteredBottom = false, exitedBottom = false;
  bool isTriggerPerfect = false;
  bool isJudged = false;
  HitJudgement judgement = HitJudgement::BAD;
  bool isLastBox = false;
  engine::Ref<BoxBase> nextBox, previousBox;
  engine::Ref<engine::GameObject> scoreText;
  engine::Ref<GameController> controller;
  ObjectPool* ownerPool = nullptr;  // owned by the controller, which outlives its boxes

  void setInfo(GameController* owner, ObjectPool* pool);
  void initBox(int id, int entryNum, float entrySpeed, float unused, std::vector<NoteRecord> notes,
               std::vector<NoteRecord> extra, engine::Vec3 position, int laneIndex, int anim,
               bool opponent, bool show);
  void setScaleBox(float size, int unusedNum = 0);
  bool touchedBox(float depth, float boardY);
  void longTouchedBox(float depth);
  void touchEnd();
  void endMoving();
  std::vector<NoteRecord*> getListNotes(float depth);
  std::vector<NoteRecord*> getListNotesTrack2(float depth);
  std::vector<NoteRecord*> getListNotesFirst();
  static bool IsLongNote(int unusedNum, float size);
  bool isLong() const { return IsLongNote(0, sizeY); }
  int calculateLength(float length) const;
  int calculateScore() const;
  float y() const;  // world y of the anchor (the bottom)
  float getTopAnchor() const { return y() + sizeY; }
  float getTopAnchorLocal() const;
  bool isBonus() const { return false; }
  void reset();
  std::string getLog() const;
  // Drops the chain and anchor links (reuse and return to the pool).
  void ClearLinks();
  bool inPool() const { return inPool_; }

  void Update() override;

 private:
  void PlayJudgement();
  // One frame after initBox: the state of the object's last life is gone for good.
  engine::Routine BoxRoutine();
  engine::RoutineHandle boxRoutine_;
  void ShowIcon(bool show);
  bool inPool_ = false;
};
