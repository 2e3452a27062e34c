#pragma once
// Measuring tool: writes, for every note box, the moment the middle of its head crosses the
// middle of the tap line, as the song clock and as the position in the recorded output (with
// --record-audio), so a recording can be checked against what the board showed. The
// instrumental is muted meanwhile so the sung notes stand out in the recording.
// Put on the play session when VK_ARROW_LOG names a file.
#include <cstdio>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/ArrowLineCrossings.h"

class GameController;

class ArrowTimingLog : public engine::Component {
 public:
  engine::Ref<GameController> controller;
  std::string path;

  // Adds one to the session when the environment asks for it.
  static void AttachIfAsked(GameController& session);

  void LateUpdate() override;
  void OnDestroy() override;

 private:
  ArrowLineCrossings crossings_;
  std::FILE* file_ = nullptr;
  bool musicSeen_ = false;
};
