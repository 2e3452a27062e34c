#include "game/gameplay/AutoplayDriver.h"

#include <cstdio>
#include <set>

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/gameplay/BoxBase.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MusicController.h"

namespace {
engine::Vec2 LaneScreenPoint(const GameController& c, int lane) {
  engine::Vec3 world{c.laneX(lane), c.tapLineY(), 0};
  if (c.mainCamera) {
    engine::Vec3 s = c.mainCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  return {world.x, world.y};
}

std::string FormatAccuracy(float a) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", a);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

void AutoplayDriver::Start() {
  if (!controller) return;
  engine::Ref<AutoplayDriver> self(this);
  endId_ = controller->onSessionEnd.Add([self](bool failed) {
    if (!self) return;
    if (failed) {
      std::fprintf(stderr, "autoplay: the song could not be played (see the log)\n");
      engine::App::SetExitCode(1);
    } else {
      self->resultLine = self->FormatResult();
      std::printf("%s\n", self->resultLine.c_str());
    }
    std::fflush(stdout);
    std::fflush(stderr);
    if (self->quitWhenDone)
      if (engine::World* w = engine::World::Current()) w->RequestQuit();
  });
}

std::string AutoplayDriver::FormatResult() const {
  const GameController& c = *controller;
  const int stars = c.musicController ? c.musicController->GetGameStarByNotePass(0) : 0;
  return "result: song=" + c.songID + " difficulty=" + difficultyName +
         " score=" + std::to_string(c.score) + " misses=" + std::to_string(c.missCount) +
         " accuracy=" + FormatAccuracy(c.GetAccuracy()) + " stars=" + std::to_string(stars) +
         // Whether the run's progress reached the store (not on a full disk or a busy store).
         " saved=" + (engine::PlayerPrefs::SaveNow() ? "yes" : "no");
}

void AutoplayDriver::Press(BoxBase& box) {
  const int finger = nextFinger_++;
  engine::Input::InjectTouch(finger, engine::TouchPhase::Began,
                             LaneScreenPoint(*controller, box.lane));
  fingers_[finger] = {&box, box.boxID, false};
}

void AutoplayDriver::ReleaseFinished() {
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    Hold& h = it->second;
    BoxBase* b = h.box.get();
    const bool gone = !b || b->inPool() || b->boxID != h.boxID;
    // A short box ends in its hit frame; a long one when its top reaches the line.
    if (gone || b->isEnded || (!b->isLong() && b->isTouched)) {
      engine::Input::InjectTouch(it->first, engine::TouchPhase::Ended,
                                 LaneScreenPoint(*controller, gone ? 0 : b->lane));
      it = fingers_.erase(it);
    } else {
      ++it;
    }
  }
}

void AutoplayDriver::Update() {
  GameController* c = controller.get();
  if (!c || c->sessionEnded) return;
  if (missEverything) {
    // Health ran out: decline the revival and take the game over.
    if (c->gameState == PlayState::GAME_OVER) c->gameOver();
    return;
  }
  ReleaseFinished();
  if (!c->isPlaying() || c->currentTimeMusic + engine::Time::deltaTime() <= c->timeWaitBeforStart)
    return;
  // A touch injected now lands with the next frame, after that frame's move:
  // aim for where the box will be two moves from now.
  const float step = 2 * c->boxSpeed * engine::Time::deltaTime();
  const float line = c->tapLineY();
  std::set<int> pressed;
  for (auto& [finger, h] : fingers_) pressed.insert(h.boxID);
  for (auto* list : {&c->shortBoxes(), &c->longBoxes()}) {
    for (auto& o : *list) {
      BoxBase* b = o ? o->GetComponent<BoxBase>() : nullptr;
      if (!b || b->inPool() || b->isOpponent || b->isTouched || pressed.count(b->boxID)) continue;
      if (b->y() - step - line <= 0) Press(*b);
    }
  }
}

void KeyLanes::Update() {
  GameController* c = controller.get();
  if (!c) return;
  for (int set = 0; set < 2; ++set) {
    for (int lane = 0; lane < GameController::kLaneCount; ++lane) {
      const engine::KeyCode key = kLaneKeys[set][lane];
      // A finger of its own per key: D and the left arrow may be held together.
      const int finger = 900 + set * GameController::kLaneCount + lane;
      if (engine::Input::GetKeyDown(key))
        engine::Input::InjectTouch(finger, engine::TouchPhase::Began, LaneScreenPoint(*c, lane));
      if (engine::Input::GetKeyUp(key))
        engine::Input::InjectTouch(finger, engine::TouchPhase::Ended, LaneScreenPoint(*c, lane));
    }
  }
}
