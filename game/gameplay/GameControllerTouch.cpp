// Touches to hits, holds, releases and miss presses; lane feedback.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/haptics/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/core/AudioManager2.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/LaneColourTarget.h"
#include "game/gameplay/LaneKey.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/MusicPlayer.h"
#include "game/gameplay/PlayTuning.h"

using engine::Ref;
using engine::Vec3;

namespace {
// Gives null both for an empty reference and for an object without a BoxBase, so callers need only
// one check.
BoxBase* BoxOf(const Ref<engine::GameObject>& o) {
  return o ? o->GetComponent<BoxBase>() : nullptr;
}

// Matches on boxID rather than on the object itself, because a pooled object can come back as a
// different box. References that lead to no box are passed over.
bool Holds(const std::vector<Ref<engine::GameObject>>& list, int boxID) {
  for (auto& o : list)
    if (BoxBase* b = BoxOf(o); b && b->boxID == boxID) return true;
  return false;
}
}  // namespace

// Turns the age of a touch into a distance: how far boxes have moved since the finger came down.
// An age of 0.05 s at a boxSpeed of 10 gives 0.5 world units.
float GameController::TouchLead(const engine::Touch& touch) const {
  // How long ago, in song seconds, the touch happened: on the song clock when the music
  // plays (what the board follows), else on the frame clock.
  double age = 0;
  const engine::AudioSource* inst = musicController && musicController->musicPlayer
                                        ? musicController->musicPlayer->instSource.get()
                                        : nullptr;
  // A negative boardSongClock_ or silent music selects the frame clock. There the age is
  // multiplied by timeScale, so while time stands still the lead is 0.
  if (boardSongClock_ >= 0 && inst && inst->isPlaying())
    age = boardSongClock_ - inst->timeAt(touch.timestamp);
  else
    age = (engine::Input::frameTime() - touch.timestamp) * engine::Time::timeScale();
  // A stamp from the future or from long ago is not believed.
  age = std::clamp(age, 0.0, static_cast<double>(kMaxTouchAge));
  return static_cast<float>(age) * boxSpeed;
}

// Sends each touch of the frame to the step for its phase and gathers the boxes under the fingers
// in current. The closing loop compares that list with heldBoxes from the previous call, so
// heldBoxes may be replaced only after the loop has run.
void GameController::HandleTouches() {
  const int count = engine::Input::touchCount();
  if (count == 0) {
    heldBoxes.clear();
    return;
  }
  std::vector<Ref<engine::GameObject>> current;
  for (int i = 0; i < count; ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    Vec3 world{t.position.x, t.position.y, 0};
    if (mainCamera) world = mainCamera->ScreenToWorldPoint({t.position.x, t.position.y, 0});
    // getBoxTouched replaces this y with the touch line, so a finger picks its boxes by column
    // alone, at whatever height it lands. The miss check below works on the raw world.y instead.
    const Vec3 point{world.x, std::fabs(boardY() - world.y), 0};
    // A new touch is judged where the boxes were when the finger came down, not where this
    // frame finds them; holds and releases follow the board frame by frame.
    touchLead_ = t.phase == engine::TouchPhase::Began ? TouchLead(t) : 0.0f;
    switch (t.phase) {
      case engine::TouchPhase::Began: {
        // Boxes already touched are left out, so a second finger cannot begin the same one again.
        // The list comes sorted lowest first and one press takes only its front, so two boxes near
        // the line need two presses.
        auto found = getBoxTouched(point, false, false);
        if (!found.empty()) {
          TouchBegan(*found.front());
          current.emplace_back(found.front()->gameObject());
        }
        CheckMissPress(world.x, world.y, current);
        break;
      }
      case engine::TouchPhase::Moved:
      case engine::TouchPhase::Stationary:
        // Long boxes only, including those already hit, since a hold goes on after its first
        // touch.
        for (BoxBase* b : getBoxTouched(point, true, true)) {
          TouchHeld(*b);
          current.emplace_back(b->gameObject());
        }
        break;
      case engine::TouchPhase::Ended:
      case engine::TouchPhase::Canceled:
        // TouchEnded also takes the box out of heldBoxes, so the loop after the touches does not
        // end it a second time.
        for (BoxBase* b : getBoxTouched(point, false, true)) TouchEnded(*b);
        break;
    }
    // The lead belongs to one touch; left in place after the last one, it would outlive this call.
    touchLead_ = 0;
  }
  // Catches the finger that slid off its box without lifting: the box was held in the last frame
  // and no touch has it now.
  for (auto& o : heldBoxes) {
    BoxBase* b = BoxOf(o);
    if (b && !Holds(current, b->boxID)) b->touchEnd();
  }
  heldBoxes = std::move(current);
}

// Collects the boxes of the touched column in two grades, exact and near. The near ones count only
// when no exact one was found and the caller does not ask for hit boxes, so a new press is
// forgiving while holds and releases are strict.
std::vector<BoxBase*> GameController::getBoxTouched(Vec3 point, bool longOnly, bool includeHit) {
  point.y = touchLineY();
  // The band grows with boxSpeed, so the time allowed for a press stays the same at each speed.
  // With OBOXT 1, DBSPEED 8 and boxSpeed 12 it is 1.5. A DBSPEED of 0 or less leaves OBOXT
  // unscaled and avoids the division.
  const float band =
      tuning::DBSPEED() > 0 ? tuning::OBOXT() * boxSpeed / tuning::DBSPEED() : tuning::OBOXT();
  // Lowest a box's anchor can be above the line and still count, by either test.
  const float reach = std::max(tuning::DBSIZE() * 0.5f, band);
  const float columnReach = BoxBase::SIZE_X + BoxBase::EXTRA_X;
  std::vector<BoxBase*> exact, near;
  for (int lane = 0; lane < kLaneCount; ++lane) {
    auto& boxes = laneBoxes_[lane];
    // Boxes leave from the bottom: drop the gone ones at the front. A pooled box taken
    // again is a new box (another id), so its old entry is gone too.
    auto live = [](const LaneEntry& e) {
      return e.box && !e.box->inPool() && e.box->boxID == e.boxID;
    };
    size_t gone = 0;
    while (gone < boxes.size() && !live(boxes[gone])) ++gone;
    // Only the unbroken run of gone boxes at the front is erased. One that went out of turn stays
    // behind a live box and is skipped in the loop below until it reaches the front.
    boxes.erase(boxes.begin(), boxes.begin() + static_cast<std::ptrdiff_t>(gone));
    // The front box stands for the whole lane, which holds as long as the boxes of a lane share
    // one x. columnReach is the wider of the two widths tested later, so no near box is lost here.
    if (boxes.empty() ||
        std::fabs(boxes.front().box->transform()->position().x - point.x) > columnReach)
      continue;
    for (const LaneEntry& e : boxes) {
      if (!live(e)) continue;
      BoxBase* b = e.box.get();
      // Later boxes of the lane sit higher: none of them can reach the line.
      if (b->y() - reach > point.y) break;
      const bool isLong = b->isLong();
      if (longOnly && !isLong) continue;
      if (IsBoxAtLine(point, *b, isLong, includeHit))
        exact.push_back(b);
      else if (!includeHit && IsBoxNearLine(point, *b, isLong, false))
        near.push_back(b);
    }
  }
  std::vector<BoxBase*>& found = exact.empty() && !includeHit ? near : exact;
  // HandleTouches relies on this order when it takes front(). The stable sort keeps boxes of equal
  // height in lane order, so the lower lane number wins a tie.
  std::stable_sort(found.begin(), found.end(), [](BoxBase* a, BoxBase* b) {
    return a->transform()->localPosition().y < b->transform()->localPosition().y;
  });
  // found is a reference to one of two locals, so a plain return would copy the vector.
  return std::move(found);
}

// The line may lie from half a DBSIZE below the anchor up to the box's full sizeY above it, so a
// long box can be touched along its whole length. With DBSIZE 2, sizeY 6 and the anchor at -0.5,
// lines from -1.5 to 5.5 count. A touched box passes only if it is long and includeHit is set.
bool GameController::IsBoxAtLine(Vec3 point, const BoxBase& box, bool isLong,
                                 bool includeHit) const {
  const float x = box.transform()->position().x;
  const float y = box.y();
  const float half = tuning::DBSIZE() * 0.5f;
  return point.x >= x - BoxBase::SIZE_X && point.x <= x + BoxBase::SIZE_X && point.y >= y - half &&
         point.y <= y + std::max(half, box.sizeY) && !box.isOpponent &&
         ((isLong && includeHit) || !box.isTouched);
}

// The same test as IsBoxAtLine with looser limits: EXTRA_X more on each side, and the speed-scaled
// band in place of half a box. The band must match the one in getBoxTouched, whose early break
// depends on it.
bool GameController::IsBoxNearLine(Vec3 point, const BoxBase& box, bool isLong,
                                   bool includeHit) const {
  const float x = box.transform()->position().x;
  const float y = box.y();
  const float width = BoxBase::SIZE_X + BoxBase::EXTRA_X;
  const float band =
      tuning::DBSPEED() > 0 ? tuning::OBOXT() * boxSpeed / tuning::DBSPEED() : tuning::OBOXT();
  return point.x >= x - width && point.x <= x + width && point.y >= y - band &&
         point.y <= y + std::max(band, box.sizeY) && !box.isOpponent &&
         ((isLong && includeHit) || !box.isTouched);
}

// The offset is positive once the box has sunk below the line and negative while it is still
// above.
void GameController::TouchBegan(BoxBase& box) {
  if (!box.isOpponent) box.touchedBox(touchLineY() - box.y(), boardY());
  lastTouchedBox = box.gameObject();
}

void GameController::TouchHeld(BoxBase& box) {
  // A long box takes holds only while canTouchLong is set. The depth is measured from tapLineY,
  // not from touchLineY as in TouchBegan, and grows as the box sinks.
  if (!box.canTouchLong) return;
  const float depth = tapLineY() - box.y();
  box.longTouchedBox(depth);
  box.getListNotes(depth);
}

void GameController::TouchEnded(BoxBase& box) {
  box.touchEnd();
  lastTouchedBox = nullptr;
  std::erase_if(heldBoxes,
                [&box](const Ref<engine::GameObject>& o) { return o.get() == box.gameObject(); });
}

void GameController::CheckMissPress(float x, float y,
                                    const std::vector<Ref<engine::GameObject>>& current) {
  // current also carries the boxes caught by earlier touches of this frame, and one such box is
  // enough to keep this press from counting as a miss.
  if (!IsPressLine(y) || !current.empty()) return;
  const int lane = GetLanePress(x);
  if (lane >= 0 && lane < kLaneCount) MissPressButton(lane);
}

// Presses further than OBOXT from the tap line cost nothing, so touching the rest of the screen is
// no miss. This margin is not scaled by speed, unlike the band for boxes.
bool GameController::IsPressLine(float y) const {
  const float line = tapLineY();
  return y >= line - tuning::OBOXT() && y <= line + tuning::OBOXT();
}

// Picks the nearest lane without a distance limit, so a press beyond the outer lane still belongs
// to it. On a tie the lower lane wins, and -1 comes back only when no lane has a usable position.
int GameController::GetLanePress(float x) const {
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int lane = 0; lane < kLaneCount; ++lane) {
    if (!defaulBoxPos[lane]) continue;
    const float d = std::fabs(defaulBoxPos[lane]->position().x - x);
    if (d < bestDistance) {
      bestDistance = d;
      best = lane;
    }
  }
  return best;
}

// The penalty for a press that caught no box. It passes volume 0 to the call that TruePressButton
// gives 1, so the next good hit brings the sound back.
void GameController::MissPressButton(int lane) {
  PlayTouchAnim(lane);
  if (mapData && mapData->myPlayer) mapData->myPlayer->MissNote(lane);
  if (musicController && musicController->musicPlayer)
    musicController->musicPlayer->SetVolume(true, 0);
  // With notDie set the health is left alone, so a stray press cannot raise onDie.
  if (!notDie && healthBar) healthBar->Decrease(1);
  AudioManager2::Instance()->PlaySFX("missnote" + std::to_string(engine::Random::Range(1, 4)), "");
  engine::Haptics::Play(engine::Haptics::Impact::Medium);
  combo = 0;
}

void GameController::TruePressButton(bool isOpponent) {
  if (musicController && musicController->musicPlayer)
    musicController->musicPlayer->SetVolume(true, 1);
  if (!isOpponent) engine::Haptics::Play(engine::Haptics::Impact::Light);
  focusTimer = 0;
}

void GameController::PlayTouchAnim(int lane) {
  if (lane >= 0 && lane < kLaneCount && listTouchEffect[lane]) listTouchEffect[lane]->PlayOnce();
}

void GameController::StartLoopTouchAnim(int lane) {
  if (lane >= 0 && lane < kLaneCount && listTouchEffect[lane]) listTouchEffect[lane]->StartLoop();
  // The vibration starts even when the lane has no key, and StopLoopTouchAnime stops it just as
  // unconditionally, so the two calls must be paired.
  engine::Haptics::StartContinuous(0.05f, 0.1f, 5.0f);
}

void GameController::StopLoopTouchAnime(int lane) {
  if (lane >= 0 && lane < kLaneCount && listTouchEffect[lane]) listTouchEffect[lane]->StopLoop();
  engine::Haptics::StopContinuous();
}

// Takes a burst from the pool and instantiates a new one only when the pool has none to give. New
// ones are tracked once, and ReleaseTouchEffect hands each back after a second.
void GameController::addTouchEffect(Vec3 position, int lane) {
  if (touchEffectTemplate.empty()) return;
  engine::GameObject* effect = touchEffectPool.Take();
  if (!effect) {
    effect = engine::Resources::Instantiate(touchEffectTemplate, transform());
    if (!effect) return;
    touchEffectPool.Track(effect);
  }
  // At the tap line in the box's column.
  effect->transform()->SetPosition({position.x, tapLineY(), 0});
  effect->SetName("TouchEffect" + std::to_string(lane));
  if (auto* colour = effect->GetComponent<LaneColourTarget>()) colour->SetColorId(lane);
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
  StartRoutine(ReleaseTouchEffect(effect));
}

// The reference is passed by value, so the routine keeps its own across the wait. The object may
// be gone by then, hence the second check.
engine::Routine GameController::ReleaseTouchEffect(Ref<engine::GameObject> effect) {
  co_await engine::WaitForSeconds(1.0f);
  if (effect) touchEffectPool.Release(effect.get());
}
