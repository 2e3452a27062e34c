#pragma once
// Whether this machine has a graphics device to draw with. Without one, GL is emulated on the
// CPU (Mesa's llvmpipe), which costs far more memory (its compiler alone is ~55 MB resident) and
// no less time than drawing our 2D pictures on the CPU ourselves.
#include <string>

namespace engine {

// True when `devices` (Linux's DRM device folder) holds a card or a render node. Elsewhere
// than on desktop Linux it is always true: the platform's GL driver is taken to be real.
bool HasGpuDevice(const std::string& devices = "/dev/dri");

}  // namespace engine
