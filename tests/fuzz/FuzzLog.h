#pragma once
// Fuzz runs log to a small rotating file of their own: kept in memory, the
// lines would grow every run and look like leaks to the leak checker.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace vkfuzz {

inline void QuietLog() {
  static const bool once = [] {
    static const std::string path = "/tmp/vk-fuzz-" + std::to_string(::getpid()) + ".log";
    engine::Log::SetConsole(false);
    engine::Log::SetFileCap(256 * 1024);
    engine::Log::OpenFile(path);
    std::atexit([] {
      engine::Log::CloseFile();
      std::remove(path.c_str());
      std::remove((path + ".1").c_str());
    });
    return true;
  }();
  (void)once;
}

}  // namespace vkfuzz
