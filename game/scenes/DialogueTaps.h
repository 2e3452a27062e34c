#pragma once
// The autoplay driver's hand for the story dialogues: a tap on an open
// dialogue once its line has stood whole for a moment, so a driven run reads
// through the story instead of waiting at its first line.
#include "engine/core/Component.h"

class DialogueTaps : public engine::Component {
 public:
  static constexpr float kReadSeconds = 0.5f;

  void Update() override;

 private:
  float standing_ = 0;
};
