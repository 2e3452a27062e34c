#pragma once
// A game controller made with SDL's virtual joystick API that counts the rumbles sent to it.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/platform/haptics/Haptics.h"

namespace vktest {

class VirtualController {
 public:
  struct Rumble {
    uint16_t low, high;
  };

  VirtualController() {
    engine::Haptics::Prepare();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "VellumKeys test pad";
    desc.userdata = this;
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      static_cast<VirtualController*>(self)->rumbles.push_back({low, high});
      return 0;
    };
    index_ = SDL_JoystickAttachVirtualEx(&desc);
  }
  ~VirtualController() {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    engine::Haptics::Shutdown();
  }
  bool attached() const { return index_ >= 0; }
  // Rumbles with a motor running (a stop sends zeros).
  int started() const {
    int n = 0;
    for (const Rumble& r : rumbles) n += r.low > 0 || r.high > 0;
    return n;
  }

  std::vector<Rumble> rumbles;

 private:
  int index_ = -1;
};

}  // namespace vktest
