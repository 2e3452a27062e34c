/*
 * Puts a short chain of questions on a single panel by relabelling and rebinding the same two
 * buttons. Yes to the first question leads to the invitation to rate, and no closes the panel.
 * Only a store page that opened sets the stored mark, and that mark keeps RandomShow quiet from
 * then on.
 */
#include "game/ui/RatePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Browser.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/CustomDebug.h"
#include "game/core/GameConstants.h"
#include "game/ui/LinkOpening.h"

namespace {

void SetLabel(engine::ui::Button* button, const char* label) {
  if (!button) return;
  if (auto* text = button->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
    text->SetText(label);
}

}  // namespace

void RatePopup::Start() {
  init();
  if (!popup) popup = gameObject();
  // Binds the first question early, so the buttons have answers before the panel is first shown.
  ShowLikeQuestion();
}

bool RatePopup::IsRated() {
  return engine::PlayerPrefs::GetInt(kRatedKey, 0) == 1;
}

void RatePopup::RandomShow() {
  const bool rated = IsRated();
  CustomDebug::Log(std::string(" Is rate ") + (rated ? "True" : "False"));
  // Goes on only when the draw is zero, so a larger showChanceRange makes the question rarer.
  if (rated || engine::Random::Range(0, showChanceRange) != 0) return;
  ShowLikeQuestion();
  showPopup();
}

// Sets the texts and swaps the answers but does not show the panel; callers follow with showPopup
// or ReShow when it has to appear. Each part is optional, and a missing button or text is passed
// over.
void RatePopup::Ask(const char* yesLabel, const char* noLabel, const char* question,
                    void (RatePopup::*onYes)(), void (RatePopup::*onNo)()) {
  SetLabel(btnYes.get(), yesLabel);
  SetLabel(btnNo.get(), noLabel);
  if (status) status->SetText(question);
  engine::Ref<RatePopup> self(this);
  auto rebind = [&self](engine::ui::Button* button, int& listener, void (RatePopup::*answer)()) {
    if (!button) return;
    // The previous answer must go first, or one press would answer both the old question and the
    // new one. The listener id is kept by reference so that the next question can remove this one.
    button->onClick.Remove(listener);
    listener = button->onClick.Add([self, answer] {
      // The answer is a member pointer, called only while the popup still exists.
      if (self) (self.get()->*answer)();
    });
  };
  rebind(btnYes.get(), yesListener_, onYes);
  rebind(btnNo.get(), noListener_, onNo);
}

void RatePopup::ShowLikeQuestion() {
  Ask("C\xc3\xb3 ch\xe1\xbb\xa9 <3", "Gh\xc3\xa9t v\xc3\xa3i", enjoy, &RatePopup::ShowLike,
      &RatePopup::NotRate);
}

void RatePopup::ShowLike() {
  Ask("Ngay v\xc3\xa0 lu\xc3\xb4n", "Bi\xe1\xba\xbfn !!!", like, &RatePopup::RateNow,
      &RatePopup::RemindLater);
  // The new texts are already set when the panel moves away; it returns 0.2 seconds later with the
  // next question.
  ReShow();
}

void RatePopup::showUnlike() {
  Ask("Ok, sure", "No, thanks", dont_like, &RatePopup::RateNow, &RatePopup::RemindLater);
  ReShow();
}

void RatePopup::RateNow() {
  // Hidden before the page is tried, so the panel is closed whether or not the page opens.
  hidePopup();
  // Only a page that really opened counts as rated; otherwise the player may be asked again.
  if (!engine::Browser::OpenURL(GameConstants::storeLink)) {
    CustomDebug::Log("Store page did not open: " + GameConstants::storeLink);
    link_opening::TellIfNotOpened(false);
    return;
  }
  engine::PlayerPrefs::SetInt(kRatedKey, 1);
  engine::PlayerPrefs::Save();
}

void RatePopup::RemindLater() {
  // Only hides: leaving the game from a rating question would lose the player's session.
  hidePopup();
}

void RatePopup::NotRate() {
  hidePopup();
}
