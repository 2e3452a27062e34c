/*
 * Looks for an entry such as card0 or renderD128 in the device folder; a folder that is absent or
 * cannot be read counts as no device.
 */
#include "engine/render/GpuDevice.h"

#include <filesystem>
#include <system_error>

namespace engine {

bool HasGpuDevice(const std::string& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator it(devices, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("card") || name.starts_with("renderD")) return true;
  }
  return false;
#else
  (void)devices;
  return true;
#endif
}

}  // namespace engine
