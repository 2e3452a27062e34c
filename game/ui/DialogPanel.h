#pragma once
// The object of one story dialogue on the HUD's canvas: a cover that takes the taps, the
// speakers' portraits and name tags, the dialogue panel with its typed text, and a skip
// button over the cover that skips the whole story sequence.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/StageBuilder.h"

namespace dialog_panel {

// The name tag of a speaker code ("hero" is the player).
std::string SpeakerTag(const std::string& code);

// Built inactive under `canvas`; `onSkip` runs when the skip button is pressed.
engine::GameObject* Build(const stage_builder::DialogueSpec& spec, engine::Transform* canvas,
                          std::function<void()> onSkip);

}  // namespace dialog_panel
