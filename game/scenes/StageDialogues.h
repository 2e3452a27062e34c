#pragma once
// The story dialogues a stage put on the HUD's canvas: they live outside the
// stage's own tree, so they go when the stage goes (a stage built again for
// the same session brings its own).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class StageDialogues : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> dialogues;

  void OnDestroy() override;
};
