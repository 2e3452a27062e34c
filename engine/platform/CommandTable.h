#pragma once
// The debug console's command table: a command word, a description, the name
// of the operation it runs and the type that owns it. The console (and
// `--exec`) hands a line "word argument" to Execute.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ConsoleCommand {
  std::string word;
  std::string description;
  std::string method;
  std::string ownerType;
  // Gets the text after the word (trimmed); false when it refused the argument.
  std::function<bool(std::string_view argument)> handler;
};

class CommandTable {
 public:
  static CommandTable& Instance();

  // A word registered again replaces the earlier command (a new owner took over).
  void Register(ConsoleCommand command);
  // Commands with one whole-number argument; anything else is refused and logged.
  void RegisterInt(std::string word, std::string description, std::string method,
                   std::string ownerType, std::function<void(int)> handler);
  // Commands with one text argument (the rest of the line, trimmed).
  void RegisterText(std::string word, std::string description, std::string method,
                    std::string ownerType, std::function<void(const std::string&)> handler);
  // Commands without an argument.
  void RegisterAction(std::string word, std::string description, std::string method,
                      std::string ownerType, std::function<void()> handler);
  void Unregister(std::string_view word);

  const ConsoleCommand* Find(std::string_view word) const;
  const std::vector<ConsoleCommand>& commands() const { return commands_; }
  // False (logged) for an empty line, an unknown word or a refused argument.
  bool Execute(std::string_view line);

  // Strict decimal integer (optional sign), nothing else on the line.
  static std::optional<int> ParseInt(std::string_view text);

  void Clear() { commands_.clear(); }

 private:
  std::vector<ConsoleCommand> commands_;
};

}  // namespace engine
