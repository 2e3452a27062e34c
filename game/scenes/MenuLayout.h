#pragma once
// Building blocks of the menu screens: a portrait canvas fitted to the device, pictures from
// the content's UI art, labels and buttons with their click sounds.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneControllerBase.h"
#include "game/ui/ButtonSounds.h"
#include "game/ui/PopupWindowManager.h"

namespace menu {

// The difficulties in enumeration order: the names of their marker objects, and the captions
// the player reads.
inline constexpr const char* kDifficultyNames[] = {"EASY", "NORMAL", "HARD"};
inline constexpr const char* kDifficultyCaptions[] = {"D\xe1\xbb\x84", "TH\xc6\xaf\xe1\xbb\x9cNG",
                                                      "KH\xc3\x93"};

// The design size of every screen (a 16:9 portrait phone).
inline constexpr engine::Vec2 kDesignSize{640, 1137.7778f};

// A picture from "Sprites/UI/"; null (logged) when the file is missing.
engine::SpriteRef UiSprite(const std::string& name);

// The screen's root canvas and its "SafeArea" panel, where the content goes. Makes the
// scene's event system when there is none.
engine::GameObject* ScreenCanvas(const std::string& name, engine::GameObject** safeArea);

// Where the screen's toasts rise; made last so they draw above the rest of the screen.
engine::GameObject* ToastLayer(engine::Transform* parent);

// The screen's window manager over a layer of its own under `parent` (made after the content,
// so windows draw above it), started by the screen's controller.
PopupWindowManager* PopupLayer(engine::Transform* parent, SceneControllerBase* controller,
                               std::vector<PopupWindowTemplate> templates = {});

engine::RectTransform* Rect(engine::GameObject* go);
engine::GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                          engine::Vec2 size);
// A full-size picture behind everything else; a plain colour when the art is missing.
engine::ui::Image* Backdrop(engine::Transform* parent, const std::string& sprite,
                            engine::Color fallback);
engine::ui::Image* Picture(const std::string& name, engine::Transform* parent,
                           const std::string& sprite, engine::Vec2 pos, engine::Vec2 size);
// The "panel" art stacked twice, so nothing of the screen shows through it.
engine::GameObject* OpaquePanel(const std::string& name, engine::Transform* parent,
                                engine::Vec2 pos, engine::Vec2 size);
engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                        engine::Vec2 size, int fontSize, const std::string& value,
                        engine::Color color = engine::Color::White());

enum class Click { Silent, Plain, Ok, Cancel };

// A button on a picture with a caption; `click` picks the sound its presses make (Silent for
// buttons whose handler plays its own).
engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent,
                               const std::string& sprite, engine::Vec2 pos, engine::Vec2 size,
                               const std::string& caption, Click click,
                               std::function<void()> onClick);

}  // namespace menu
