#pragma once
// A scripted conversation shown one line at a time: each line is typed out
// while a voice blip repeats, the speaker's picture is shown and animated, and
// a tap completes the line being typed or moves on to the next.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SoundCalls.h"
#include "game/gameplay/StoryDialog.h"

class Dialog : public engine::Component,
               public StoryDialog,
               public engine::ui::IPointerClickHandler {
 public:
  static constexpr float kSecondsPerCharacter = 0.05f;
  static constexpr const char* kDefaultBlip = "Audio/typeBlip";
  // How often a line waits for a blip still decoding.
  static constexpr float kBlipWaitSeconds = 1.0f / 60;

  engine::Ref<engine::GameObject> opPlayer;
  engine::Ref<engine::GameObject> myPlayer;
  bool isUseCustomCharacter = false;
  std::vector<engine::Ref<engine::GameObject>> listCustomPlayer;
  engine::Ref<engine::ui::Text> dialogText;
  std::string dialogTextId;
  std::optional<std::string> dialogTextAsset;
  bool isRandomText = false;
  engine::AudioClipPtr opPlayerSound;
  bool isOpPlayerSoundLoop = true;
  engine::AudioClipPtr myPlayerSound;
  SoundCalls sound;

  std::vector<std::string> lines;
  int lineIndex = -1;
  std::function<void()> onClosed;

  // A second Load on the same dialogue starts again from its first line.
  void Load(const std::string& resourceName, std::function<void()> action) override;
  void ShowNextLine();
  void Close();
  // A tap on the dialogue.
  void OnTap();
  void OnPointerClick(engine::ui::PointerEventData& data) override;
  void OnDestroy() override;

  bool isTyping() const;

 private:
  void ShowSpeaker(const std::string& speaker);
  void StartVoiceLoop(bool hero);
  void OnTypingDone();
  void PlayFrames(bool hero);

  engine::TweenPtr typing_;
  engine::TweenPtr voice_;
};
