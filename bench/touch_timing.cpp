// How far from its own moment a touch is judged. A play session runs in real time at 60
// frames a second; between frames, at a random point inside the frame, a finger-down event
// is pushed through SDL's event queue as a box crosses the tap line. The session judges it;
// the song time it judged it at (recovered from the box: where the line was for the touch)
// is compared with the song time at the push.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "bench/PlayBench.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "game/gameplay/BoxBase.h"
#include "game/gameplay/MusicPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

void PushFinger(Uint32 type, long long finger, engine::Vec2 screen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = screen.x / engine::Screen::width();
  e.tfinger.y = 1.0f - screen.y / engine::Screen::height();
  e.tfinger.pressure = 1;
  SDL_PushEvent(&e);  // SDL stamps it now
}

struct Errors {
  std::vector<double> judged;   // |judged - intended|, seconds
  std::vector<double> atFrame;  // what judging at the frame would have given
  double signedSum = 0;
};

Errors Run(double seconds) {
  Errors out;
  playbench::Folder folder;
  Song song = playbench::WriteSong(folder, seconds, 0.25);
  SDL_Init(SDL_INIT_EVENTS);
  {
    engine::World world(std::make_unique<engine::RealClock>());
    GameController* c = playbench::BuildSession(world, song, false, false);
    // Events pushed through SDL's queue reach the game as the window's would.
    world.AddHook(engine::FramePhase::BeginFrame, [] {
      SDL_Event e;
      while (SDL_PollEvent(&e)) engine::Input::HandleSdlEvent(e);
    });
    const engine::AudioSource* inst = c->musicController->musicPlayer->instSource.get();
    std::mt19937 random(22);
    std::uniform_real_distribution<double> within(0.0005, 0.0160);
    const auto frame = std::chrono::microseconds(16667);
    auto next = Clock::now();
    std::set<int> used;
    struct Pending {
      BoxBase* box = nullptr;
      int id = 0;
      double intended = 0;
      long long finger = 0;
    } pending;
    long long finger = 100;
    while (!c->sessionEnded && inst->timeAsDouble() < seconds - 4) {
      next += frame;
      // The frame's song time is the moment its clock was read, at the start of the step.
      const auto frameStart = Clock::now();
      world.Step();
      const double songAtFrame = inst->isPlaying() ? inst->timeAsDouble() : -1;
      if (pending.box) {
        BoxBase* b = pending.box;
        if (b->boxID == pending.id && b->isTouched) {
          // The line the touch was measured against, back to song time on the board's speed.
          const float lead = c->tapLineY() - b->startTouchPositionY - b->heldDepth;
          const double judged = songAtFrame - lead / c->boxSpeed;
          out.judged.push_back(std::fabs(judged - pending.intended));
          out.signedSum += judged - pending.intended;
          out.atFrame.push_back(std::fabs(songAtFrame - pending.intended));
        }
        PushFinger(SDL_FINGERUP, pending.finger, {0, 0});
        pending = {};
      }
      if (songAtFrame > 0 && c->isPlaying()) {
        // A box that meets the line within the coming frame: touch it there.
        for (auto* list : {&c->shortBoxes(), &c->longBoxes()}) {
          for (auto& o : *list) {
            BoxBase* b = o ? o->GetComponent<BoxBase>() : nullptr;
            if (!b || b->inPool() || b->isOpponent || b->isTouched || used.count(b->boxID))
              continue;
            const double d = b->y() - c->tapLineY();
            if (d < 0 || d > c->boxSpeed * 0.017) continue;
            used.insert(b->boxID);
            const double offset = within(random);
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(offset));
            const auto pushed = Clock::now();
            engine::Vec3 s =
                c->mainCamera->WorldToScreenPoint({c->laneX(b->lane), c->tapLineY(), 0});
            PushFinger(SDL_FINGERDOWN, ++finger, {s.x, s.y});
            pending = {b, b->boxID, songAtFrame + (Seconds(pushed) - Seconds(frameStart)), finger};
            break;
          }
          if (pending.box) break;
        }
      }
      std::this_thread::sleep_until(next);
    }
    world.ApplicationQuit();
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  engine::Audio::Shutdown();
  engine::PlayerPrefs::Close();
  return out;
}

// The event stamp alone: an event pushed at a known moment, read back through Input.
double StampBiasMs() {
  SDL_Init(SDL_INIT_EVENTS);
  engine::Input::Reset();
  double sum = 0;
  int n = 0;
  for (int i = 0; i < 200; ++i) {
    engine::Input::BeginFrame();
    std::this_thread::sleep_for(std::chrono::microseconds(137 * (i % 13) + 50));
    const double pushed = engine::Input::Now();
    PushFinger(i % 2 ? SDL_FINGERUP : SDL_FINGERDOWN, 1, {10, 10});
    SDL_Event e;
    while (SDL_PollEvent(&e)) engine::Input::HandleSdlEvent(e);
    if (engine::Input::touchCount() == 0) continue;
    sum += engine::Input::GetTouch(0).timestamp - pushed;
    ++n;
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  engine::Input::Reset();
  return n ? sum / n * 1000 : 0;
}

double P99(std::vector<double> v) {
  if (v.empty()) return -1;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(std::ceil(0.99 * v.size())) - 1)];
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("touch_stamp_bias: %.3f ms\n", StampBiasMs());
  Errors e = Run(64);
  std::printf("touch_timing_touches: %zu touches\n", e.judged.size());
  std::printf("touch_timing_error_at_frame: %.3f ms\n", P99(e.atFrame) * 1000);
  std::printf("touch_timing_bias: %.3f ms\n",
              e.judged.empty() ? 0.0 : e.signedSum / e.judged.size() * 1000);
  std::printf("touch_timing_error: %.3f ms\n", P99(e.judged) * 1000);
  return e.judged.size() >= 100 ? 0 : 1;
}
