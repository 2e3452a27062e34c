#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "GameUiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderPass.h"
#include "game/ui/CommonPopupWindow.h"

using namespace engine;

namespace {

bool Near(Color a, Color b, float tol = 0.03f) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

class PopupScreenshotTest : public GameUiFixture {};

// A screen with a common popup over its dimmed backdrop and a toast on the way up, drawn
// headless and kept as a PNG in the build tree.
TEST_F(PopupScreenshotTest, CommonPopupOverDimmedScreenWithRisingToast) {
  MakeScreen();
  const Color screenColour = Color::FromBytes(90, 140, 200);
  GameObject* bg = ui::CreateUiObject("Background", canvas->transform());
  dynamic_cast<RectTransform*>(bg->transform())->StretchToParent();
  bg->AddComponent<ui::Image>()->color = screenColour;
  bg->transform()->SetAsFirstSibling();
  GameObject* title = ui::CreateUiObject("Title", canvas->transform());
  dynamic_cast<RectTransform*>(title->transform())->SetSizeDelta({600, 80});
  dynamic_cast<RectTransform*>(title->transform())->SetAnchoredPosition({0, 450});
  auto* titleText = title->AddComponent<ui::Text>();
  titleText->fontSize = 56;
  titleText->alignment = ui::TextAnchor::MiddleCenter;
  titleText->SetText("Vellum<color=#FFD24A>Keys</color>");
  title->transform()->SetSiblingIndex(1);

  auto* popup = manager->Get<CommonPopupWindow>();
  ASSERT_NE(popup, nullptr);
  popup->Show(
      CommonPopupWindow::NOTICE_TITLE, "Xoá khỏi yêu thích?", [] {}, [] {});
  ToastManager::Instance()->showToast("New songs update!!!");
  tw_.RunFor(1.0);  // the slide and fade are done; the toast is half-way up

  auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);
  renderer->Clear(Color::Black());
  ui::UiRenderPass::Draw(tw_.world(), *renderer);
  engine::Image shot = renderer->Capture();

  const std::string dir = std::string(VK_BINARY_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(shot.SavePng(dir + "/popup_and_toast.png"));

  // Outside the panel: the screen seen through the 0.6 black backdrop.
  Color dimmed{screenColour.r * 0.4f, screenColour.g * 0.4f, screenColour.b * 0.4f};
  EXPECT_TRUE(Near(shot.GetPixel(20, 20), dimmed));
  // The panel sits in the middle, undimmed.
  EXPECT_TRUE(Near(shot.GetPixel(kWidth / 2 - 200, kHeight / 2), Color::FromBytes(38, 44, 72)));
  // The toast's dark strip, a little above y = -400 from the centre.
  Rect toast =
      ui::WorldRectOf(dynamic_cast<RectTransform*>(ToastHolder::Instance->transform()->GetChild(
          ToastHolder::Instance->transform()->childCount() - 1)));
  EXPECT_GT(toast.center().y, kHeight / 2.0f - 400 + 25);
  EXPECT_LT(toast.center().y, kHeight / 2.0f - 350);
  int toastTop = static_cast<int>(kHeight - toast.yMax()) + 2;
  Color strip = shot.GetPixel(static_cast<int>(toast.x) + 3, toastTop);
  EXPECT_LT(strip.r + strip.g + strip.b, dimmed.r + dimmed.g + dimmed.b) << "the toast is drawn";
  // Its label wrote bright pixels inside the strip.
  int bright = 0;
  for (int y = toastTop; y < static_cast<int>(kHeight - toast.y); ++y)
    for (int x = static_cast<int>(toast.x); x < static_cast<int>(toast.xMax()); ++x)
      if (shot.GetPixel(x, y).r > 0.8f) ++bright;
  EXPECT_GT(bright, 50);
}

}  // namespace
