#pragma once
// A label that counts whole seconds down in real time (it goes on while the game is paused),
// reporting each second and the end.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class TimeCountDown : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  bool isTimeFormat = false;
  std::string prefixTxt;
  std::string endTxt;
  float time = 0;
  float updateInterval = 1;
  bool isRunning = false;
  bool updateText = false;
  int lastWholeSecond = 0;
  std::function<void(bool)> onFinish;
  std::function<void(int)> onSecond;
  double lastTickTime = 0;

  void Start() override;
  void Update() override;
  void StartRun(int seconds, std::function<void(bool)> onFinish = nullptr,
                std::function<void(int)> onSecond = nullptr);
  void Stop() { isRunning = false; }
  void setUpdateTextFlag(bool on) { updateText = on; }
  void setText(const std::string& value);
  int GetTime() const { return static_cast<int>(time); }
  // The whole second shown for a time left (never below 0).
  static int ShownSecond(float time);

 private:
  void WriteLabel();
  int runId_ = 0;
};
