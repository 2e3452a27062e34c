#pragma once
// Engine log: console plus a log file in the data folder. Listeners let tests
// and the debug console see every line.
#include <cstddef>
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

  // Every line is made safe first (see LogSafeText): a message cannot forge a line. One
  // longer than kMaxMessageBytes is cut there and says how long it was.
  static constexpr std::size_t kMaxMessageBytes = 16 * 1024;
  // Opens (appends to) the log file; lines written before are kept in memory and flushed into it.
  // Only a regular file is opened (a FIFO or device is refused without waiting). Past the cap
  // the file moves to `path + ".1"` and a new one starts; once this run's first lines are
  // there, the file starts again instead, so they stay.
  static void OpenFile(const std::string& path);
  static constexpr std::size_t kDefaultFileCap = 2 * 1024 * 1024;
  static void SetFileCap(std::size_t bytes);
  // True while writes to the open file fail (a full disk); said once on the console.
  static bool FileFailing();
  static void CloseFile();
  static std::string FilePath();

  // Console echo can be switched off (tests keep the console quiet).
  static void SetConsole(bool on);

  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace engine
