/*
 * Carries out haptic requests on one SDL game controller, falling back from controller rumble to
 * the haptic API and then to the log. Play, StartContinuous and StopContinuous check the switch
 * first and go through Send, which asks Controller for an open device; that prepares SDL on first
 * use. All of it shares one static State without a lock, so calls belong on one thread.
 */
#include "engine/platform/haptics/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct Rumble {
  uint16_t low, high;
  uint32_t ms;
};

// Gives the low and high motor levels, where 0xFFFF is full strength, and the duration in
// milliseconds. The return after the switch covers a value outside the enum.
Rumble RumbleOf(Haptics::Impact impact) {
  switch (impact) {
    case Haptics::Impact::Light:
      return {0x1800, 0x4000, 40};
    case Haptics::Impact::Medium:
      return {0x5000, 0x8000, 90};
    case Haptics::Impact::Heavy:
      return {0xFFFF, 0xFFFF, 350};
  }
  return {0, 0, 0};
}

uint16_t Level(float share) {
  // Adding 0.5 rounds to nearest before the cast truncates: a share of 0.5 gives 32768, and 1
  // gives 65535. The clamp keeps the product within 16 bits.
  return static_cast<uint16_t>(std::clamp(share, 0.0f, 1.0f) * 0xFFFF + 0.5f);
}

struct State {
  bool enabled = true;
  bool subsystems = false;
  SDL_GameController* controller = nullptr;
  SDL_Haptic* haptic = nullptr;
  bool hapticRumble = false;
  // Without a controller each kind is logged the first time; the heavy one every time.
  bool loggedLight = false, loggedMedium = false, loggedContinuous = false;
};

State& S() {
  static State s;
  return s;
}

void CloseDevice() {
  State& s = S();
  // The haptic device was opened from the controller's joystick, so it is closed first. Clearing
  // both pointers lets a second call do nothing.
  if (s.haptic) SDL_HapticClose(s.haptic);
  if (s.controller) SDL_GameControllerClose(s.controller);
  s.haptic = nullptr;
  s.controller = nullptr;
  s.hapticRumble = false;
}

// The open controller, or the first attached one (a controller can come and go in a run).
SDL_GameController* Controller() {
  State& s = S();
  if (!s.subsystems) Haptics::Prepare();
  if (!s.subsystems) return nullptr;
  // A controller still plugged in is reused; a detached one is closed along with its haptic device
  // before the search starts.
  if (s.controller && SDL_GameControllerGetAttached(s.controller)) return s.controller;
  CloseDevice();
  const int count = SDL_NumJoysticks();
  // Joysticks SDL has no controller mapping for are skipped, and one that fails to open leaves the
  // pointer null, so the search goes on.
  for (int i = 0; i < count && !s.controller; ++i) {
    if (!SDL_IsGameController(i)) continue;
    s.controller = SDL_GameControllerOpen(i);
  }
  if (!s.controller) return nullptr;
  Log::Info(std::string("Haptics: on the controller ") +
            (SDL_GameControllerName(s.controller) ? SDL_GameControllerName(s.controller) : "?"));
  if (SDL_Joystick* joystick = SDL_GameControllerGetJoystick(s.controller)) {
    s.haptic = SDL_HapticOpenFromJoystick(joystick);
    // True only if the device opened and its rumble initialised, which is why Send can use the
    // haptic pointer on this flag alone.
    s.hapticRumble = s.haptic && SDL_HapticRumbleInit(s.haptic) == 0;
  }
  return s.controller;
}

Haptics::Route Send(uint16_t low, uint16_t high, uint32_t ms) {
  SDL_GameController* c = Controller();
  if (!c) return Haptics::Route::Logged;
  if (SDL_GameControllerRumble(c, low, high, ms) == 0) return Haptics::Route::Rumble;
  State& s = S();
  if (s.hapticRumble) {
    // Two zero levels are a request to stop, which the haptic API has a separate call for.
    if (low == 0 && high == 0) {
      SDL_HapticRumbleStop(s.haptic);
      return Haptics::Route::Haptic;
    }
    // This API takes a single strength from 0 to 1, so the stronger motor decides: a medium
    // impact's 0x8000 becomes about 0.5.
    const float strength = std::max(low, high) / 65535.0f;
    if (SDL_HapticRumblePlay(s.haptic, strength, ms) == 0) return Haptics::Route::Haptic;
  }
  return Haptics::Route::Logged;
}

void LogOnce(bool& logged, const std::string& what) {
  if (logged) return;
  logged = true;
  Log::Info("Haptics: " + what + " (no controller to rumble; later ones are not logged)");
}

}  // namespace

void Haptics::SetEnabled(bool on) {
  State& s = S();
  // Testing the open controller first means that switching off does not start the subsystems or
  // open a device just to stop it.
  if (s.enabled && !on && s.controller) Send(0, 0, 0);  // nothing keeps running
  s.enabled = on;
  Log::Info(std::string("Haptics ") + (on ? "on" : "off"));
}

bool Haptics::enabled() {
  return S().enabled;
}

void Haptics::Prepare() {
  State& s = S();
  if (s.subsystems) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("Haptics: no game controllers: ") + SDL_GetError());
    return;
  }
  // The haptic API is a second way to the motors; without it the rumble alone serves.
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) SDL_ClearError();
  // Set even without the haptic API. When the controller subsystem fails it stays false, so the
  // next request tries again.
  s.subsystems = true;
}

const char* Haptics::Name(Impact impact) {
  switch (impact) {
    case Impact::Light:
      return "light impact";
    case Impact::Medium:
      return "medium impact";
    case Impact::Heavy:
      return "heavy impact";
  }
  return "impact";
}

Haptics::Route Haptics::Play(Impact impact) {
  State& s = S();
  if (!s.enabled) return Route::Off;
  const Rumble r = RumbleOf(impact);
  const Route route = Send(r.low, r.high, r.ms);
  if (route != Route::Logged) return route;
  if (impact == Impact::Heavy)
    Log::Info("Haptics: heavy impact (no controller to rumble)");
  else
    LogOnce(impact == Impact::Light ? s.loggedLight : s.loggedMedium, Name(impact));
  return route;
}

Haptics::Route Haptics::StartContinuous(float intensity, float sharpness, float seconds) {
  State& s = S();
  if (!s.enabled) return Route::Off;
  // Intensity drives the heavy low motor, sharpness the quick high one.
  const auto ms = static_cast<uint32_t>(std::max(0.0f, seconds) * 1000 + 0.5f);
  // Negative seconds have become 0, and the rest is rounded to whole milliseconds: 0.25 gives 250.
  const Route route = Send(Level(intensity), Level(sharpness), ms);
  if (route == Route::Logged) LogOnce(s.loggedContinuous, "continuous haptic");
  return route;
}

Haptics::Route Haptics::StopContinuous() {
  State& s = S();
  if (!s.enabled) return Route::Off;
  if (!s.controller) return Route::Logged;  // nothing was started on a motor
  return Send(0, 0, 0);
}

void Haptics::Shutdown() {
  State& s = S();
  // The device has to be closed while its subsystems are still running.
  CloseDevice();
  if (s.subsystems) {
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // Besides the handles this resets the player's switch to on and lets the one-time log lines
  // appear again.
  s = State{};
}

}  // namespace engine
