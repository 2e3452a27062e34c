#include "game/gameplay/DebugConsole.h"

#include "engine/core/Log.h"
#include "engine/platform/CommandTable.h"
#include "game/gameplay/DebugList.h"

void DebugConsole::Awake() {
  // The cheats are there even in a scene without the debug list's object.
  DebugList::RegisterCommands();
}

void DebugConsole::Update() {
  // After the first frame's Start calls, so the play session is set up.
  if (pending.empty()) return;
  std::vector<std::string> lines;
  lines.swap(pending);
  for (const auto& line : lines) Run(line);
}

bool DebugConsole::Run(const std::string& line) {
  const bool ok = engine::CommandTable::Instance().Execute(line);
  engine::Log::Info("Console: " + line + (ok ? "" : " (refused)"));
  return ok;
}
