#pragma once
// The difficulty carousel of the mode screen: one marker per difficulty, exactly the chosen
// one shown. Every step also offers an interstitial.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/DifficultMode.h"
#include "game/ui/MenuAds.h"

class SelectMode : public engine::Component {
 public:
  static constexpr int kModeCount = 3;

  DifficultMode currentDifficultMode = DifficultMode::normal;
  // In enumeration order: easy, normal, hard.
  std::vector<engine::Ref<engine::GameObject>> listDifficultMode;
  std::shared_ptr<IMenuAds> ads;

  void Start() override;
  void NextMode();
  void PreviousMode();

 private:
  void Step(int delta);
  void RefreshMarkers();
};
