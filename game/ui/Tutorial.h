#pragma once
// The how-to-play pages of the classic screen: a picture and a description per page,
// advanced by one button; past the last page it closes and starts again from the first.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Tutorial : public engine::Component {
 public:
  int currentStep = 0;
  int maxStep = 3;
  std::vector<engine::SpriteRef> sprites;
  std::vector<std::string> descriptions;
  engine::Ref<engine::ui::Image> currentImage;
  engine::Ref<engine::ui::Text> currentDescription;
  // "2/4" under the page, when the layout has one.
  engine::Ref<engine::ui::Text> pageNumber;

  void Start() override;
  void init();
  void show();
  void hide();
  void nextStep();

  // A page needs both its picture and its text.
  int PageCount() const;
  bool IsShown() const;

 private:
  void ShowPage(int step);
};
