#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  std::string path;
  bool console = true;
  std::vector<std::string> early;  // lines before the file is open
  std::map<int, Log::Listener> listeners;
  int nextListener = 1;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "INFO";
    case LogLevel::Warning:
      return "WARN";
    case LogLevel::Error:
      return "ERROR";
  }
  return "INFO";
}

std::string Stamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
  std::string text(message);
  std::vector<Listener> listeners;
  {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::string line = Stamp() + " [" + LevelName(level) + "] " + text + "\n";
    if (s.console) std::fputs(line.c_str(), stderr);
    if (s.file) {
      std::fputs(line.c_str(), s.file);
      std::fflush(s.file);
    } else if (s.early.size() < 10000) {
      s.early.push_back(line);
    }
    for (auto& [id, l] : s.listeners) listeners.push_back(l);
  }
  // Listeners run outside the lock so they may log themselves.
  for (auto& l : listeners) l(level, text);
}

void Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  s.path = s.file ? path : "";
  if (s.file) {
    for (auto& line : s.early) std::fputs(line.c_str(), s.file);
    s.early.clear();
    std::fflush(s.file);
  }
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path.clear();
}

std::string Log::FilePath() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.path;
}

void Log::SetConsole(bool on) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.console = on;
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  int id = s.nextListener++;
  s.listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.listeners.erase(id);
}

}  // namespace engine
