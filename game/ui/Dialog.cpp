/*
 * Plays a dialogue one line at a time. Load finds the text and splits it, and ShowNextLine parses
 * a line, shows its speaker and starts three things together: the typewriter, the voice loop and
 * the character's frames. The end of typing stops the voice and the frames; a tap calls
 * ShowNextLine again. Close drops the running tweens and tells the caller through onClosed.
 */
#include "game/ui/Dialog.h"

#include <cctype>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/DialogScript.h"
#include "game/ui/ImageMotion.h"

namespace {

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes of non-ASCII text can have.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void StopFrames(const engine::Ref<engine::GameObject>& who) {
  if (!who) return;
  if (auto* frames = who->GetComponent<ImageAnimate>()) frames->Stop();
}

}  // namespace

void Dialog::Load(const std::string& resourceName, std::function<void()> action) {
  // A set dialogTextId wins over resourceName: "intro" loads "maps/intro". If nothing loads, the
  // text held by the component is used.
  const std::string path = dialogTextId.empty() ? resourceName : "maps/" + dialogTextId;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) text = dialogTextAsset;
  if (!text) {
    engine::Log::Error("Error load text assets " + resourceName);
    // The caller still hears that the dialogue is over.
    onClosed = std::move(action);
    Close();
    return;
  }
  lines = dialog_script::SplitLines(*text);
  if (isRandomText && !lines.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(lines.size()));
    // The picked line becomes the whole dialogue, so the next advance after it closes.
    lines = {lines[static_cast<std::size_t>(pick)]};
  }
  // One before the first line, because ShowNextLine steps forward before it reads.
  lineIndex = -1;
  onClosed = std::move(action);
  // Shown first, so that a text with nothing to show closes it for good.
  gameObject()->SetActive(true);
  ShowNextLine();
}

// The handle is kept after typing ends, so its presence alone does not mean that a line is still
// being typed.
bool Dialog::isTyping() const {
  return typing_ && typing_->IsActive() && !typing_->IsComplete();
}

void Dialog::ShowNextLine() {
  std::optional<dialog_script::Line> line;
  while (!line) {
    // With three lines lineIndex runs -1, 0, 1, 2, and the call made at 2 closes. The cast to int
    // matters for an empty text: 0 - 1 gives -1 and closes at once, where an unsigned size would
    // wrap round.
    if (lineIndex >= static_cast<int>(lines.size()) - 1) {
      Close();
      return;
    }
    if (isTyping()) {
      typing_->Kill(true);
      // This call only ends the typing; the following one moves on.
      return;
    }
    ++lineIndex;
    // A line that parses to nothing leaves the optional empty, and the loop goes on to the next.
    line = dialog_script::Parse(lines[static_cast<std::size_t>(lineIndex)]);
  }

  ShowSpeaker(line->speaker);
  if (dialogText) dialogText->SetText("");
  StartVoiceLoop(line->isHero());

  engine::Ref<Dialog> self(this);
  // Counts UTF-16 units rather than bytes, so accented letters do not slow the typing: "Không" is
  // 6 bytes in UTF-8 but lasts 5 characters' time.
  const float seconds =
      static_cast<float>(dialog_script::Utf16Length(line->text)) * kSecondsPerCharacter;
  engine::Ref<engine::ui::Text> label = dialogText;
  typing_ = engine::Tweens::Typewriter(
      label,
      [label](const std::string& shown) {
        if (label) label->SetText(shown);
      },
      line->text, seconds);
  typing_->OnComplete([self] {
    if (self) self->OnTypingDone();
  });
  PlayFrames(isUseCustomCharacter || line->isHero());
}

// With custom characters, object names are lowercased before the comparison, so speaker must be
// lower case to match. The match becomes myPlayer, which is why PlayFrames is then called with
// true for any speaker. If none matches, all are hidden and myPlayer stays as it was.
void Dialog::ShowSpeaker(const std::string& speaker) {
  if (isUseCustomCharacter) {
    for (auto& who : listCustomPlayer) {
      if (!who) continue;
      const bool match = Lower(who->name()) == speaker;
      who->SetActive(match);
      if (match) myPlayer = who;
    }
    return;
  }
  const bool hero = speaker == dialog_script::kHero;
  if (myPlayer) myPlayer->SetActive(hero);
  if (opPlayer) opPlayer->SetActive(!hero);
}

// Uses the speaker's own clip, or the default blip when that is not set. It may call itself again
// through a short wait while the clip is loading.
void Dialog::StartVoiceLoop(bool hero) {
  engine::AudioClipPtr clip = hero ? myPlayerSound : opPlayerSound;
  if (!clip) clip = engine::Audio::LoadClip(kDefaultBlip);
  // The first line of a run may come while the blip is still decoding: its length is known
  // only then, so look again on the next frames instead of typing the line silently.
  if (clip && clip->loadState() == engine::AudioClip::LoadState::Loading) {
    engine::Ref<Dialog> self(this);
    auto wait = engine::Tweens::NewSequence();
    wait->SetTarget(engine::Ref<engine::Object>(dialogText.get()));
    wait->AppendInterval(kBlipWaitSeconds);
    wait->AppendCallback([self, hero] {
      if (self) self->StartVoiceLoop(hero);
    });
    // Kept in voice_ like the real loop, so the end of typing or Close also stops the waiting.
    voice_ = wait;
    return;
  }
  // A loop of no length would never let the frame go on.
  if (!clip || !(clip->length() > 0)) {
    engine::Log::Warning("Dialogue voice blip missing or empty; the line is typed silently");
    voice_.reset();
    return;
  }
  auto loop = engine::Tweens::NewSequence();
  loop->SetTarget(engine::Ref<engine::Object>(dialogText.get()));
  loop->SetLoops(-1);
  // The callback holds its own copy of the sound calls and so does not reach back into the Dialog.
  SoundCalls calls = sound;
  // The interval comes before the callback, so the first blip sounds one clip length after the
  // start and each later one follows when the last has ended.
  loop->AppendInterval(clip->length());
  loop->AppendCallback([calls, clip] { calls.Play(clip); });
  voice_ = loop;
}

// Stops both characters without asking who spoke; a missing one is skipped.
void Dialog::OnTypingDone() {
  if (voice_) voice_->Kill(false);
  voice_.reset();
  StopFrames(myPlayer);
  StopFrames(opPlayer);
}

void Dialog::PlayFrames(bool hero) {
  const engine::Ref<engine::GameObject>& who = hero ? myPlayer : opPlayer;
  if (!who) return;
  if (auto* frames = who->GetComponent<ImageAnimate>()) frames->Play();
}

// Typing and voice are killed and their handles reset before onClosed runs, so neither goes on
// behind whatever the callback starts.
void Dialog::Close() {
  if (gameObject()) gameObject()->SetActive(false);
  if (dialogText) engine::TweenManager::KillTarget(dialogText.get(), false);
  if (typing_) typing_->Kill(false);
  if (voice_) voice_->Kill(false);
  typing_.reset();
  voice_.reset();
  if (onClosed) onClosed();
}

void Dialog::OnTap() {
  ShowNextLine();
  sound.Play(std::string("clickText"));
}

void Dialog::OnPointerClick(engine::ui::PointerEventData& /*data*/) {
  OnTap();
}

void Dialog::OnDestroy() {
  Close();
}
