/*
 * Runs a note box from the moment it is set up for a note until it goes back to its pool. initBox
 * and setScaleBox prepare it, Update watches it cross the board's top, tap line and bottom, and
 * touchedBox, longTouchedBox and touchEnd carry a hit through to its score. An opponent's box is
 * hit from Update itself; a player's box has to be hit through a call from outside. The flags make
 * each stage happen once per life, and initBox clears them for the next note. Score, health,
 * singer animation and pass counts go through the controller.
 */
#include "game/gameplay/BoxBase.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/Judging.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/PlayTuning.h"

namespace {
// Keeps the present sprite when the lane is outside the list or its entry is empty.
void SetSprite(engine::SpriteRenderer* r, const std::vector<engine::SpriteRef>& list, int lane) {
  if (r && lane >= 0 && lane < static_cast<int>(list.size()) && list[lane]) r->sprite = list[lane];
}
}  // namespace

void BoxBase::setInfo(GameController* owner, ObjectPool* pool) {
  controller = owner;
  ownerPool = pool;
}

void BoxBase::ClearLinks() {
  // Neighbours must not keep naming this object once it stands for another note.
  if (previousBox && previousBox->nextBox.get() == this) previousBox->nextBox = nullptr;
  if (nextBox && nextBox->previousBox.get() == this) nextBox->previousBox = nullptr;
  nextBox = nullptr;
  previousBox = nullptr;
  if (controller && controller->batchAnchor.get() == this) controller->batchAnchor = nullptr;
  if (controller && controller->lastSpawnedBox.get() == this) controller->lastSpawnedBox = nullptr;
}

void BoxBase::ShowIcon(bool show) {
  if (icon) icon->SetEnabled(show);
}

// sizeY is left alone, so isLong() and getTopAnchor() answer for the previous note until
// setScaleBox is called. Both must run before the box is played.
void BoxBase::initBox(int id, int entryNum, float entrySpeed, float /*unused*/,
                      std::vector<NoteRecord> notes, std::vector<NoteRecord> extra,
                      engine::Vec3 position, int laneIndex, int anim, bool opponent, bool show) {
  canTouchLong = false;
  isJudged = false;
  heldDepth = touchContainerY = heldLength = 0;
  isEnded = false;
  isLastBox = false;
  enteredTop = enteredBottom = exitedBottom = false;
  isTriggerPerfect = false;
  isTouched = false;
  judgement = HitJudgement::BAD;
  inPool_ = false;
  boxID = id;
  num = entryNum;
  speed = entrySpeed;
  listNotes = std::move(notes);
  listNotesExtra = std::move(extra);
  lane = laneIndex;
  isOpponent = opponent;
  isShowNote = show;
  animIndex = anim;
  transform()->SetLocalPosition(position);
  scoreText = nullptr;
  SetSprite(icon.get(), isOpponent ? iconSpriteListOpponent : iconSpriteList, lane);
  ShowIcon(isShowNote);
  SetSprite(line.get(), isOpponent ? lineSpriteListOpponent : lineSpriteList, lane);
  SetSprite(lineEnd.get(), isOpponent ? lineEndSpriteListOpponent : lineEndSpriteList, lane);
  if (line) line->SetEnabled(isShowNote);
  if (lineEnd) lineEnd->SetEnabled(isShowNote);
  SetSprite(lineClone.get(), isOpponent ? lineSpriteListOpponent : lineSpriteList, lane);
  SetSprite(lineCloneEnd.get(), isOpponent ? lineEndSpriteListOpponent : lineEndSpriteList, lane);
  if (cloneLineObj) cloneLineObj->SetActive(false);
  // A routine left from the last life could wake and clear the flags of this one.
  StopRoutine(boxRoutine_);
  boxRoutine_ = StartRoutine(BoxRoutine());
}

engine::Routine BoxBase::BoxRoutine() {
  const bool hitBefore = isTouched;
  co_await engine::NextFrame();
  // A hit in the box's very first frame stands: clearing it would let it be hit twice.
  if (isTouched != hitBefore) co_return;
  isTouched = false;
  isEnded = false;
  canTouchLong = false;
  ShowIcon(isShowNote);
}

bool BoxBase::IsLongNote(int /*unusedNum*/, float size) {
  return size >= GameController::DEFAULT_BOX_SIZE_OF_NOTE_SINGLE;
}

// A long box stretches only its line, while a short one scales the whole object. The end piece
// gets the reciprocal with its sign turned, so its scale times the line's is -1: size 4 gives
// -0.25.
void BoxBase::setScaleBox(float size, int /*unusedNum*/) {
  sizeY = size;
  if (IsLongNote(0, size)) {
    if (lineObj) {
      lineObj->SetActive(true);
      lineObj->transform()->SetLocalScale({1, size, 0});
    }
    if (lineEnd) lineEnd->transform()->SetLocalScale({1, -1.0f / size, 0});
  } else {
    const float s = tuning::DBSIZE();
    transform()->SetLocalScale({s, s, 0});
  }
}

float BoxBase::y() const {
  return transform()->position().y;
}

float BoxBase::getTopAnchorLocal() const {
  return transform()->localPosition().y + sizeY + 0.1f;
}

int BoxBase::calculateLength(float length) const {
  return judging::LengthUnits(length, tuning::DBSIZE(), tuning::MAXHLNC());
}

// Depends on `judgement` and `heldLength`, so it must run after the hit is judged and the hold has
// been measured. Without a controller, combo and difficulty count as 0.
int BoxBase::calculateScore() const {
  const int combo = controller ? controller->combo : 0;
  const int difficulty = controller ? controller->difficultyValue() : 0;
  return judging::BoxScore(isLong(), heldLength, tuning::DBSIZE(), judgement, combo, difficulty);
}

void BoxBase::PlayJudgement() {
  if (!controller) return;
  judgement = controller->PlayBoxTouchedEffectText(*this);
  if (judgement == HitJudgement::PERFECT) controller->addTouchEffect(transform()->position(), lane);
}

// Takes a hit once and returns whether it counted; a second call returns false, which lets Update
// call it on repeated frames. Health, judgement and touch animations are for the player's boxes
// only, while the singer is chosen by side. A short box is finished here at once; a long one stays
// open unless its top is already at the line.
bool BoxBase::touchedBox(float depth, float boardY) {
  if (isTouched || !controller) return false;
  GameController& c = *controller;
  c.TruePressButton(isOpponent);
  if (!isOpponent && c.healthBar) c.healthBar->Increase(1);
  ShowIcon(false);
  isTouched = true;
  heldDepth = depth;
  startTouchPositionY = y();
  touchContainerY = boardY;
  // Judged before the end below, because touchEnd puts `judgement` into the score.
  if (!isOpponent && !isJudged) {
    PlayJudgement();
    isJudged = true;
  }
  Character* singer = nullptr;
  if (c.mapData) singer = isOpponent ? c.mapData->opPlayer.get() : c.mapData->myPlayer.get();
  if (isLong()) {
    canTouchLong = true;
    if (lineObj) lineObj->SetActive(false);
    if (cloneLineObj) {
      cloneLineObj->SetActive(isShowNote);
      if (lineObj) {
        cloneLineObj->transform()->SetPosition(lineObj->transform()->position());
        cloneLineObj->transform()->SetLocalScale(lineObj->transform()->localScale());
      }
      if (lineCloneEnd && lineEnd)
        lineCloneEnd->transform()->SetLocalScale(lineEnd->transform()->localScale());
    }
    // The hold starts before the end check, so a late hit still opens and closes it.
    if (!isOpponent) c.StartLoopTouchAnim(lane);
    if (singer) singer->SingLongStart(animIndex);
    if (c.tapLineY() >= getTopAnchor()) touchEnd();
  } else {
    if (!isOpponent) c.PlayTouchAnim(lane);
    if (singer) singer->Sing(animIndex);
    touchEnd();
  }
  return true;
}

// For an opponent's box `depth` is the distance fallen since the hit. The visible bar is pinned to
// the tap line and shows only what is left: size 3 at depth 1.2 leaves 1.8.
void BoxBase::longTouchedBox(float depth) {
  if (isEnded || !isLong()) return;
  // A smaller depth later in the hold must not take back length already earned.
  heldLength = std::max(heldLength, depth);
  if (cloneLineObj) {
    engine::Transform* t = cloneLineObj->transform();
    const engine::Vec3 p = t->position();
    t->SetPosition({p.x, controller ? controller->tapLineY() : p.y, p.z});
    const float ys = std::max(0.0f, sizeY - depth);
    t->SetLocalScale({t->localScale().x, ys, 1});
    if (ys != 0 && lineCloneEnd) lineCloneEnd->transform()->SetLocalScale({1, -1.0f / ys, 0});
  }
  if (controller && controller->tapLineY() >= getTopAnchor()) touchEnd();
}

void BoxBase::touchEnd() {
  if (!isTouched || isEnded) return;
  isEnded = true;  // first, so the calls below cannot end it twice
  GameController* c = controller.get();
  if (c && !isOpponent) c->updateScore(c->score + calculateScore());
  if (isLong() && c) {
    c->StopLoopTouchAnime(lane);
    if (c->mapData) {
      if (isOpponent) {
        if (c->mapData->opPlayer) c->mapData->opPlayer->SingLongEnd(animIndex);
      } else {
        if (c->mapData->myPlayer) c->mapData->myPlayer->SingLongEnd(animIndex);
        // The hit itself already gave one unit of health, so 4 held units add 3 here.
        const int extra = std::max(0, calculateLength(heldLength) - 1);
        if (extra > 0 && c->healthBar) c->healthBar->Increase(extra);
      }
    }
  }
  if (cloneLineObj) cloneLineObj->SetActive(false);
}

// `inPool_` goes up first so the pass is counted and the object released only once. The links and
// the score text are dropped before the release, since the pool may then give the object to
// another note.
void BoxBase::endMoving() {
  if (inPool_) return;
  inPool_ = true;
  GameController* c = controller.get();
  if (cloneLineObj) cloneLineObj->SetActive(false);
  if (scoreText && c) c->boxNumPool.Release(scoreText.get(), false);
  scoreText = nullptr;
  ClearLinks();
  if (c) c->countBoxPass();
  if (ownerPool) ownerPool->Release(gameObject(), false);
}

// Marks the notes it returns as played, so each comes out once. With heldDepth 0.5, a depth of 2
// reaches notes up to 1.5. The pointers lead into listNotes and are good only until initBox
// replaces it.
std::vector<NoteRecord*> BoxBase::getListNotes(float depth) {
  std::vector<NoteRecord*> out;
  const float reach = std::fabs(depth) - heldDepth;
  for (auto& n : listNotes)
    if (!n.isPlayed && n.subSizeY <= reach) {
      n.isPlayed = true;
      out.push_back(&n);
    }
  return out;
}

std::vector<NoteRecord*> BoxBase::getListNotesTrack2(float depth) {
  std::vector<NoteRecord*> out;
  for (auto& n : listNotesExtra)
    if (!n.isPlayed && n.subSizeY <= std::fabs(depth)) {
      n.isPlayed = true;
      out.push_back(&n);
    }
  return out;
}

std::vector<NoteRecord*> BoxBase::getListNotesFirst() {
  std::vector<NoteRecord*> out;
  for (auto& n : listNotes)
    if (!n.isPlayed && n.subSizeY == 0) {
      n.isPlayed = true;
      out.push_back(&n);
    }
  return out;
}

void BoxBase::reset() {
  isTouched = canTouchLong = isJudged = false;
  num = 0;
  speed = heldDepth = touchContainerY = heldLength = 0;
  isEnded = isLastBox = false;
  enteredTop = enteredBottom = exitedBottom = isTriggerPerfect = false;
}

std::string BoxBase::getLog() const {
  std::ostringstream o;
  o << "=============================================";
  o << " \nNum :: " << num << " - Speed :: " << speed
    << " - islongnote : " << (isLong() ? "True" : "False") << " - sizeY : " << sizeY << " - isop "
    << (isOpponent ? "True" : "False");
  for (auto& n : listNotes) o << "\n NoteId :: " << n.noteId << " - length :: " << n.length;
  o << "=============================================";
  for (auto& n : listNotesExtra) o << "\n NoteId :: " << n.noteId << " - length :: " << n.length;
  return o.str();
}

void BoxBase::Update() {
  GameController* c = controller.get();
  if (!c || inPool_ || c->gameState != PlayState::PLAYING) return;
  if (!enteredTop && c->isTriggerEnterTop(*this)) {
    enteredTop = true;
    c->countBoxInScreen();
  }
  // An opponent's box is played for the opponent and is never the player's miss.
  if (!enteredBottom && c->isTriggerEnterBottom1(*this)) {
    enteredBottom = true;
    // A missed long box counts by its length, a short one as 1.
    if (!isTouched && !isOpponent && c->isPlaying())
      c->MissNote(isLong() ? calculateLength(sizeY) : 1);
  }
  // The box is in its pool after this, so the hit and hold steps below must not run on it.
  if (!exitedBottom && c->isTriggerExitBottom1(*this)) {
    exitedBottom = true;
    endMoving();
    return;
  }
  if (c->isTriggerPerfect(*this) && isOpponent)
    touchedBox(0, c->boxsContainer ? c->boxsContainer->transform()->position().y : 0);
  if (isOpponent) {
    if (isLong() && isTouched) longTouchedBox(startTouchPositionY - y());
    return;
  }
  // Closes a player's hold when its top reaches the line, even if longTouchedBox is not called in
  // that frame.
  if (isLong() && isTouched && c->tapLineY() >= getTopAnchor()) touchEnd();
}
