/*
 * Turns each message into one stamped line and sends it to stderr, the capped file and the
 * listeners. All state sits in one LogState behind one mutex, which every entry point takes. Until
 * a file is open, lines collect in `early`, and a successful OpenFile writes them out before new
 * ones.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/CappedLogFile.h"
#include "engine/core/LogText.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  CappedLogFile file{true};  // a long run keeps how it began
  std::size_t cap = Log::kDefaultFileCap;
  bool failing = false;  // the last write to the file failed; noticed once
  bool console = true;
  std::vector<std::string> early;  // lines before the file is open
  std::map<int, Log::Listener> listeners;
  int nextListener = 1;
};

// Built on first use, so code that logs during static initialisation finds it ready.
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
  // localtime_r fills the caller's struct, so no static buffer is shared between threads.
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

// Where a message too long for one line is cut: at most kMaxMessageBytes, never inside a
// UTF-8 sequence.
std::size_t MessageCut(std::string_view message) {
  if (message.size() <= Log::kMaxMessageBytes) return message.size();
  // message[cut] is the first byte left out. If a 3-byte character starts at 16383, byte 16384 is
  // a continuation byte, so the cut moves back to 16383 and the whole character goes.
  std::size_t cut = Log::kMaxMessageBytes;
  while (cut > 0 && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) --cut;
  return cut;
}

}  // namespace

void Log::Info(std::string_view message) {
  Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
  Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
  Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
  // Cut before escaping, so the limit applies to the raw message; the escaped text can be longer,
  // as one control byte may become four characters.
  std::string text = LogSafeText(message.substr(0, MessageCut(message)));
  if (message.size() > kMaxMessageBytes)
    text += " ... (" + std::to_string(message.size()) + " bytes in all)";
  // Copied under the lock and called after it. A listener removed by another thread in between can
  // still get this message.
  std::vector<Listener> listeners;
  {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::string line = Stamp() + " [" + LevelName(level) + "] " + text + "\n";
    if (s.console) std::fputs(line.c_str(), stderr);
    if (s.file.IsOpen()) {
      std::string why;
      if (s.file.Append(line, &why)) {
        s.failing = false;
      } else if (!s.failing) {
        // Said once on the console, not for every line while the disk stays full.
        s.failing = true;
        // Goes straight to stderr: Log::Error would lock the mutex this thread already holds. It
        // also ignores the console switch.
        std::fputs((Stamp() + " [ERROR] The log file " + LogSafeText(s.file.Path()) +
                    " cannot be written (" + why + "); lines are lost until it can\n")
                       .c_str(),
                   stderr);
      }
    } else if (s.early.size() < 10000) {
      // Bounds memory when no file is ever opened; past 10000 lines, new ones still reach the
      // console and listeners. Lines logged after CloseFile wait here too.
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
  std::string why;
  s.failing = false;
  if (!s.file.Open(path, s.cap, &why)) {
    std::fputs(
        (Stamp() + " [ERROR] The log file " + LogSafeText(path) + " is not opened (" + why + ")\n")
            .c_str(),
        stderr);
    // `early` is left alone, so a later OpenFile that succeeds can still write those lines.
    return;
  }
  for (auto& line : s.early) s.file.Append(line);
  s.early.clear();
}

void Log::SetFileCap(std::size_t bytes) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Handed to the file in OpenFile, so a file already open keeps its old cap.
  s.cap = bytes;
}

bool Log::FileFailing() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.failing;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.file.Close();
  s.failing = false;
}

std::string Log::FilePath() {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.file.IsOpen() ? s.file.Path() : std::string();
}

void Log::SetConsole(bool on) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.console = on;
}

int Log::AddListener(Listener listener) {
  LogState& s = State();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Ids only grow, and the map is ordered by id, so listeners are called in the order they were
  // added.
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
