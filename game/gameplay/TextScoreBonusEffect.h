#pragma once
// Shows the judgement picture and the combo text of a hit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/TextRenderer.h"
#include "game/gameplay/PlayState.h"

class TextScoreBonusEffect : public engine::Component {
 public:
  engine::Color colorEffectBad = engine::Color::White();
  engine::Color colorEffectCool = engine::Color::White();
  engine::Color colorEffectGood = engine::Color::White();
  engine::Color colorEffectPerfect = engine::Color::White();
  engine::Ref<engine::GameObject> gTextBad, gTextCool, gTextGood, gTextPerfect;
  engine::Ref<engine::TextRenderer> mainText;
  // A dark copy of the combo text just under it, so it reads on light stages too.
  engine::Ref<engine::TextRenderer> mainTextShadow;

  // Last effect played, for tests and logs.
  HitJudgement lastJudgement = HitJudgement::BAD;
  std::string lastText;

  void PlayEffectByState(HitJudgement j, const std::string& text);
  void PlayTextEffect(engine::GameObject* picture, const std::string& text, engine::Color colour);
  // Puts the effect away at once (nothing of it is left to fade).
  void Hide();
  void Update() override;

 private:
  void SetPictureAlpha(float alpha);
  engine::Ref<engine::GameObject> shown_;
  engine::Color colour_;
  float age_ = -1;  // seconds since the effect began; < 0 when idle
};
