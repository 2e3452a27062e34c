#pragma once
// Engine log: console plus a log file in the data folder. Listeners let tests
// and the debug console see every line.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Opens (appends to) the log file; lines written before are kept in memory and flushed into it.
  static void OpenFile(const std::string& path);
  static void CloseFile();
  static std::string FilePath();

  // Console echo can be switched off (tests keep the console quiet).
  static void SetConsole(bool on);

  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
