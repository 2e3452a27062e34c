/*
 * Keeps console commands in a list with one entry per word and runs them from typed lines. The
 * typed registration methods wrap their handler in a common text-taking form and pass it to
 * Register. Execute splits a line into word and argument, finds the entry and returns what its
 * wrapper reports, so argument checks live in the wrappers and not in Execute.
 */
#include "engine/platform/CommandTable.h"

#include <charconv>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r\n";
  std::size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

}  // namespace

CommandTable& CommandTable::Instance() {
  static CommandTable table;
  return table;
}

void CommandTable::Register(ConsoleCommand command) {
  for (auto& c : commands_) {
    if (c.word == command.word) {
      // Overwriting in place keeps the command's position in the list and keeps words unique,
      // which lets Find stop at the first match.
      c = std::move(command);
      return;
    }
  }
  commands_.push_back(std::move(command));
}

void CommandTable::RegisterInt(std::string word, std::string description, std::string method,
                               std::string ownerType, std::function<void(int)> handler) {
  // The handler needs the word for its warning, but word itself is moved into the command below,
  // so a copy is taken first.
  std::string name = word;
  Register({std::move(word), std::move(description), std::move(method), std::move(ownerType),
            [name, handler = std::move(handler)](std::string_view arg) {
              auto value = ParseInt(arg);
              if (!value) {
                Log::Warning("Command " + name + ": \"" + std::string(arg) +
                             "\" is not a whole number");
                return false;
              }
              handler(*value);
              return true;
            }});
}

void CommandTable::RegisterText(std::string word, std::string description, std::string method,
                                std::string ownerType,
                                std::function<void(const std::string&)> handler) {
  Register({std::move(word), std::move(description), std::move(method), std::move(ownerType),
            [handler = std::move(handler)](std::string_view arg) {
              handler(std::string(arg));
              return true;
            }});
}

void CommandTable::RegisterAction(std::string word, std::string description, std::string method,
                                  std::string ownerType, std::function<void()> handler) {
  Register({std::move(word), std::move(description), std::move(method), std::move(ownerType),
            [handler = std::move(handler)](std::string_view) {
              handler();
              return true;
            }});
}

void CommandTable::Unregister(std::string_view word) {
  std::erase_if(commands_, [&](const ConsoleCommand& c) { return c.word == word; });
}

const ConsoleCommand* CommandTable::Find(std::string_view word) const {
  for (const auto& c : commands_)
    if (c.word == word) return &c;
  return nullptr;
}

bool CommandTable::Execute(std::string_view line) {
  line = Trim(line);
  if (line.empty()) {
    Log::Warning("Console: empty command");
    return false;
  }
  std::size_t space = line.find_first_of(" \t");
  // For "speed  5 " the trimmed line gives word "speed" and argument "5". Without a blank, space
  // is npos and substr takes the whole line as the word.
  std::string_view word = line.substr(0, space);
  std::string_view arg =
      space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space));
  // The pointer leads into commands_ and is good only until the table changes, so nothing may use
  // it once the handler runs.
  const ConsoleCommand* c = Find(word);
  if (!c || !c->handler) {
    Log::Warning("Console: unknown command \"" + std::string(word) + "\"");
    return false;
  }
  // Copy: the handler may re-register commands.
  auto handler = c->handler;
  return handler(arg);
}

std::optional<int> CommandTable::ParseInt(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a minus but no plus, so a leading plus is removed by hand. "+5" gives
  // 5, while "+-5" must be refused here or it would parse as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12a" parses as 12 but stops before the end, and a number too large for
  // int reports an error.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace engine
