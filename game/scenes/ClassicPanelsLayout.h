#pragma once
// Layouts of the classic screen's panels, fed with the packaged content (ball pictures,
// tints and prices; tutorial pictures and texts). Each is built hidden under `parent`.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ClassicPanels;
class StoreController;
class Tutorial;
class RatePopup;
class UserUpdateController;
class PlayerRankBoard;

namespace classic_layout {

inline constexpr const char* kBallStoreData = "Data/BallStore";
inline constexpr const char* kTutorialData = "Data/Tutorial";

StoreController* BuildBallStore(engine::Transform* parent);
// Pictures, tints and prices from Data/BallStore.json; false (logged) when it is unreadable.
bool LoadBallStore(StoreController& store);

Tutorial* BuildTutorial(engine::Transform* parent);
bool LoadTutorialPages(Tutorial& tutorial);

RatePopup* BuildRatePopup(engine::Transform* parent);

UserUpdateController* BuildNamePanel(engine::Transform* parent);
// The rank board panel with the player's row; the row goes to *row.
engine::GameObject* BuildRankBoard(engine::Transform* parent, engine::Ref<ClassicPanels> panels,
                                   PlayerRankBoard** row);

// A see-through button over a counter of the screen that opens the ball store.
void MakeStoreButton(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                     engine::Vec2 size, engine::Ref<ClassicPanels> panels);

}  // namespace classic_layout

// Above the screen's own canvas, below the loading overlay.
inline constexpr int kPanelsSortingOrder = 10;

// Every panel of the classic screen on a canvas of their own, with the screen's toasts above
// them, published to the global state.
ClassicPanels* AddClassicPanels();
