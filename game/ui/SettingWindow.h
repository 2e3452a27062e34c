#pragma once
// The settings window's layout: labels and buttons on the panel art, wired to the window.
#include "engine/core/Transform.h"
#include "game/ui/SettingController.h"

namespace setting_window {
// The window template's object name (its class name).
inline constexpr const char* kTemplate = "SettingController";
// The window under `parent` (or on a canvas of its own at the root), its buttons wired; the
// close button hides it.
SettingController* Build(engine::Transform* parent = nullptr);
}  // namespace setting_window
