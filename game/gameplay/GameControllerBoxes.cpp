// Chart rows to note boxes, box placement and the lines boxes cross.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Judging.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/PlaySettings.h"
#include "game/gameplay/PlayTuning.h"

using engine::Vec3;

// Turns chart rows into pooled note boxes and tells when those boxes cross the board's lines.
// ParseMap pulls rows while the music controller allows it and hands each group to SpawnBox, which
// takes an object from the pool matching its size, places it by song time and links it into the
// spawn chain and its lane list. A row cut short by the frame budget stays in pendingRow_ and
// resumes at pendingGroup_. ResetBoard has to clear this shared state before a chart is spawned
// afresh.
void GameController::ParseMap() {
  if (!musicController) return;
  const Song* song = musicController->currentSong ? &*musicController->currentSong : nullptr;
  const bool swap = level && level->isSwapCharacter();
  // A frame spawns a bounded number of boxes; the rest of a huge row waits for the next
  // frames (placement follows the song clock, so a late box still lands in its place).
  int budget = kMaxSpawnsPerFrame;
  while (budget > 0 && notesSpawned < chartNoteCount()) {
    if (pendingGroup_ >= pendingRow_.size()) {
      if (!musicController->CanGenerateNextNote()) return;
      std::optional<NoteRow> row = musicController->getNextNotes(false, spawnHorizon);
      if (!row) return;
      pendingRow_ = std::move(*row);
      pendingGroup_ = 0;
      if (pendingRow_.empty()) continue;
    }
    const int index = static_cast<int>(pendingGroup_);
    NoteGroup& g = pendingRow_[pendingGroup_++];
    // A held note is as tall as the distance the board covers during it: 0.5 s at speed 10 gives 5
    // units. DBSIZE() is the floor for short ones.
    const float size = std::max(g.length * boxSpeed, tuning::DBSIZE());
    int noteId = g.noteId;
    if (g.mustHitSection && noteId >= 4)
      engine::Log::Error("Anim index error " + std::to_string(noteId));
    if (noteId < 0) {
      engine::Log::Error("Anim index error " + std::to_string(noteId));
      noteId = 0;
    }
    // SpawnBox takes the height from the first note's start, so that note must carry the group's
    // time.
    if (!g.notes.empty()) g.notes[0].startTime = g.startTime;
    // Each swap flips the side, so two cancel out: mustHitSection true with both swaps on is still
    // the player's box.
    const bool isMine = (g.mustHitSection != swap) != (song && song->isDataSwap);
    bool visible = true;
    if (isMine) {
      lastMainNoteEnd = g.startTime + g.length;
    } else {
      // Opponent boxes too close behind the player's last note are spawned hidden, not skipped, so
      // notesSpawned still reaches the chart's count.
      visible = g.startTime - lastMainNoteEnd > tuning::MINTSOAMN() &&
                play_settings::isDisplayOpNote() &&
                (songID != "tutorial" || tuning::ISOPNINTU() == 1);
    }
    SpawnBox(std::move(g.notes), std::move(g.extraNotes), g.num, g.length, g.speed, size, isMine,
             noteId, index, visible);
    --budget;
  }
}

engine::GameObject* GameController::TakeBoxObject(int /*num*/, float size) {
  const bool isLong = BoxBase::IsLongNote(0, size);
  ObjectPool& pool = isLong ? boxSquareLongPool : boxSquarePool;
  if (engine::GameObject* reused = pool.Take()) return reused;
  const std::string& path = isLong ? boxSquareLongTemplate : boxSquareTemplate;
  engine::GameObject* made = engine::Resources::Instantiate(
      path, boxsContainer ? boxsContainer->transform() : transform());
  if (!made) return nullptr;
  pool.Track(made);
  // A reused box returns earlier, so owner and pool are handed over just once, when the object is
  // made.
  if (BoxBase* box = made->GetComponent<BoxBase>()) box->setInfo(this, &pool);
  return made;
}

int GameController::GetLanePosition(int noteId, Vec3* point) const {
  const int lane = judging::LaneOfNote(noteId);
  if (point) *point = defaulBoxPos[lane] ? defaulBoxPos[lane]->localPosition() : Vec3{};
  return lane;
}

BoxBase* GameController::SpawnBox(std::vector<NoteRecord> notes, std::vector<NoteRecord> extra,
                                  int num, float /*length*/, float speed, float size, bool isMine,
                                  int noteId, int indexInBatch, bool show) {
  engine::GameObject* object = TakeBoxObject(num, size);
  BoxBase* box = object ? object->GetComponent<BoxBase>() : nullptr;
  if (!box) {
    engine::Log::Error("No note box could be made for entry " + std::to_string(num));
    ++notesSpawned;  // the entry is spent, so the end of the chart is still reached
    return nullptr;
  }
  const float firstStart = notes.empty() ? 0.0f : notes[0].startTime;
  const float lane0Y = defaulBoxPos[0] ? defaulBoxPos[0]->localPosition().y : 0.0f;
  // Height inside the container: at speed 10, a note at 3 s with playClock 1 and spawnHorizon 2
  // lands 20 units above lane 0, before the shift and the delay (milliseconds, hence the
  // division).
  float y = boxSpeed * (firstStart + (playClock - spawnHorizon) + tuning::ArrivalShift() +
                        play_settings::timeNoteDelay() / 1000.0f) +
            lane0Y;
  Vec3 lanePoint;
  const int lane = GetLanePosition(noteId, &lanePoint);
  Vec3 position{lanePoint.x, y, lanePoint.z};
  if (notesSpawned > 0) {
    position.z = 1;
    // The first box of the batch may have left the board when a huge row spawns over
    // several frames: its height was kept.
    if (indexInBatch > 0) position.y = batchAnchorY_;
  }
  ++notesSpawned;
  // A pooled box may still point at neighbours from its earlier spawn.
  box->ClearLinks();
  box->initBox(notesSpawned, num, speed, 0, std::move(notes), std::move(extra), position, lane,
               noteId, !isMine, show);
  box->setScaleBox(size);
  box->isLastBox = notesSpawned == chartNoteCount();
  if (indexInBatch == 0) {
    batchAnchor = box;
    batchAnchorSize = size;
    batchAnchorY_ = position.y;
  }
  // The pool may hand back the very box spawned last; linking it to itself would make a loop.
  if (lastSpawnedBox && lastSpawnedBox.get() != box) {
    box->previousBox = lastSpawnedBox;
    lastSpawnedBox->nextBox = box;
  }
  lastSpawnedBox = box;
  laneBoxes_[lane].push_back({box, box->boxID});
  return box;
}

bool GameController::isTriggerEnterTop(const BoxBase& box) const {
  return topTransform && topTransform->position().y >= box.y();
}

bool GameController::isTriggerEnterBottom1(const BoxBase& box) const {
  return bottom1Transform && bottom1Transform->position().y >= box.y();
}

bool GameController::isTriggerExitBottom1(const BoxBase& box) const {
  // True once the whole box is under the line: bottom at -5, box y at -8 and sizeY 2.8 give 2.8 <=
  // 3.
  return bottom1Transform && box.sizeY <= bottom1Transform->position().y - box.y();
}

bool GameController::isTriggerPerfect(BoxBase& box) {
  if (tapLineY() >= box.y()) {
    // Not a pure test: a call that succeeds also passes the box to NoteFocus.
    NoteFocus(box);
    return true;
  }
  return false;
}

bool GameController::IsBoxTouchLine(const BoxBase& box) const {
  return std::fabs(box.y() - tapLineY()) <= tuning::OBOXT();
}

void GameController::ResetBoard() {
  for (auto* pool : {&boxSquarePool, &boxSquareLongPool, &boxNumPool}) pool->DestroyAll();
  if (musicController) musicController->resetData();
  currentTimeMusic = 0;
  playClock = 0;
  boxesOnScreen = 0;
  boxesPassed = 0;
  notesSpawned = 0;
  batchAnchor = nullptr;
  lastSpawnedBox = nullptr;
  pendingRow_.clear();
  pendingGroup_ = 0;
  boardSongClock_ = -1;
  for (auto& lane : laneBoxes_) lane.clear();
  // Boxes are placed in the container's local space from a clock now back at 0, so a container
  // left scrolled would offset the new ones.
  if (boxsContainer) boxsContainer->transform()->SetLocalPosition({0, 0, 0});
  heldBoxes.clear();
}
