/*
 * Shows one judgement picture with its text, which grows, holds and fades over one second.
 * PlayTextEffect sets age_ to 0, Update advances it and ends the effect, and a negative age_ means
 * idle. shown_ remembers the picture to fade and hide, and a new effect replaces a running one at
 * once.
 */
#include "game/gameplay/TextScoreBonusEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace {
// Seconds of the three phases, back to back: growth ends at 0.1, the hold at 0.6 and the fade at
// 1.0.
constexpr float kGrow = 0.1f, kHold = 0.5f, kFade = 0.4f;
const engine::Color kShadow = engine::Color::FromBytes(20, 14, 30, 220);
}  // namespace

void TextScoreBonusEffect::PlayEffectByState(HitJudgement j, const std::string& text) {
  lastJudgement = j;
  lastText = text;
  switch (j) {
    case HitJudgement::PERFECT:
      PlayTextEffect(gTextPerfect.get(), text, colorEffectPerfect);
      break;
    case HitJudgement::GOOD:
      PlayTextEffect(gTextGood.get(), text, colorEffectGood);
      break;
    case HitJudgement::COOL:
      PlayTextEffect(gTextCool.get(), text, colorEffectCool);
      break;
    case HitJudgement::BAD:
      PlayTextEffect(gTextBad.get(), text, colorEffectBad);
      break;
  }
}

void TextScoreBonusEffect::PlayTextEffect(engine::GameObject* picture, const std::string& text,
                                          engine::Color colour) {
  // A hit may arrive while an earlier effect still runs, so all the pictures go off before the new
  // one goes on.
  for (auto* g : {gTextBad.get(), gTextCool.get(), gTextGood.get(), gTextPerfect.get()})
    if (g) g->SetActive(false);
  if (picture) picture->SetActive(true);
  shown_ = picture;
  // Needs shown_ set just before, and undoes the transparency an earlier fade left on this
  // picture.
  SetPictureAlpha(1);
  // Keeps the unfaded colour; Update scales from it every frame, so the fade does not compound.
  colour_ = colour;
  age_ = 0;
  if (mainText) {
    mainText->text = text;
    mainText->style.color = colour;
    mainText->transform()->SetLocalScale({0.5f, 0.5f, 0});
  }
  if (mainTextShadow) {
    mainTextShadow->text = text;
    mainTextShadow->style.color = kShadow;
  }
}

void TextScoreBonusEffect::Hide() {
  for (auto* g : {gTextBad.get(), gTextCool.get(), gTextGood.get(), gTextPerfect.get()})
    if (g) g->SetActive(false);
  for (auto* t : {mainText.get(), mainTextShadow.get()})
    if (t) t->text.clear();
  shown_ = nullptr;
  age_ = -1;
}

void TextScoreBonusEffect::SetPictureAlpha(float alpha) {
  if (!shown_) return;
  // The picture fades with the text it sits on.
  for (auto* r : shown_->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->color.a = alpha;
}

void TextScoreBonusEffect::Update() {
  if (age_ < 0) return;
  age_ += engine::Time::deltaTime();
  if (mainText) {
    const float grow = std::min(1.0f, age_ / kGrow);
    // Scale runs from 0.5 to 1: at age 0.05 grow is 0.5 and the scale 0.75.
    const float s = 0.5f + 0.5f * grow;
    mainText->transform()->SetLocalScale({s, s, 1});
    // The clamp keeps this at 0 through growth and hold; at age 0.8 it is 0.2 / 0.4 = 0.5, half
    // transparent.
    const float fade = std::clamp((age_ - kGrow - kHold) / kFade, 0.0f, 1.0f);
    engine::Color c = colour_;
    c.a *= 1.0f - fade;
    mainText->style.color = c;
    SetPictureAlpha(1.0f - fade);
    if (mainTextShadow) {
      engine::Color shadow = kShadow;
      shadow.a *= 1.0f - fade;
      mainTextShadow->style.color = shadow;
    }
  }
  if (age_ >= kGrow + kHold + kFade) {
    if (shown_) shown_->SetActive(false);
    age_ = -1;
  }
}
