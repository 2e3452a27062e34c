// The banner area: it grows to the banner's height and lifts the panels above the banner,
// and falls back when the banner goes.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/services/BannerArea.h"

using namespace engine;

namespace {

RectTransform* R(GameObject* go) {
  return dynamic_cast<RectTransform*>(go->transform());
}

TEST(BannerArea, LiftsItsPanelsByTheBannersHeightAndDropsThemWhenItGoes) {
  vktest::TestWorld tw;
  BannerArea::heightDevideWidth = 0;
  GameObject* canvas = ui::CreateUiObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  R(canvas)->SetSizeDelta({640, 1138});
  GameObject* panel = ui::CreateUiObject("Panel", canvas->transform());
  R(panel)->StretchToParent();
  R(panel)->SetOffsetMin({12, 0});
  GameObject* strip = ui::CreateUiObject("BannerArea", canvas->transform());
  R(strip)->SetAnchors({0, 0}, {1, 0});
  R(strip)->SetPivot({0.5f, 0});
  // The strip starts 4 units above the bottom, so its height must be 4 less than the lift for its
  // top edge to meet the panels.
  R(strip)->SetAnchoredPosition({0, 4});
  auto* area = strip->AddComponent<BannerArea>();
  area->listReposition.push_back(R(panel));
  EXPECT_EQ(BannerArea::ins.get(), area);
  EXPECT_EQ(strip->transform()->GetSiblingIndex(), 1);

  struct Step {
    float ratio;
    float lifted;  // the panels' lower offset, canvas units
  };
  // The ratio is scaled by the canvas width of 640: 0.1 gives a lift of 64 and a strip 60 high,
  // and 84/540 gives a lift of about 99.6. The panel's x offset of 12 has to stay as it was
  // through each step.
  for (Step s : {Step{84.0f / 540.0f, 640 * 84.0f / 540.0f}, Step{0, 0}, Step{0.1f, 64}}) {
    BannerArea::heightDevideWidth = s.ratio;
    tw.Step();
    EXPECT_NEAR(R(panel)->offsetMin().y, s.lifted, 1e-3) << s.ratio;
    EXPECT_NEAR(R(panel)->offsetMin().x, 12, 1e-3) << s.ratio;
    EXPECT_NEAR(R(strip)->sizeDelta().y, s.lifted - 4, 1e-3) << s.ratio;
  }
  // The ratio is static and would otherwise carry over into the next test in this process.
  BannerArea::heightDevideWidth = 0;
}

}  // namespace
