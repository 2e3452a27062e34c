#pragma once
// A number label that counts from one value to another over about the given time.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class NumberRunning : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;
  double numFrom = 0;
  double numTo = 0;
  std::string prefix;
  std::string suffix;
  bool isDotFormat = false;
  int step = 0;
  bool isRunning = false;
  std::function<void()> onDone;

  void Start() override;
  void Update() override;
  void startRun(double from, double to, float duration, std::function<void()> onDone = nullptr);
  void setText(const std::string& value);
  void setPrefix(const std::string& value) { prefix = value; }
  void setSuffic(const std::string& value) { suffix = value; }
  // How the number is written.
  static std::string FormatNumber(double value, bool dotFormat);

 private:
  void WriteLabel();
  bool doneAtStart_ = false;
};
