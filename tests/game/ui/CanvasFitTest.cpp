#include <gtest/gtest.h>

#include "GameUiFixture.h"
#include "game/ui/CanvasHelper.h"

using namespace engine;

namespace {

struct MatchCase {
  Vec2 screen;
  float match;
};

TEST(CanvasScaleMatchTest, WiderThanTheDesignFitsTheHeight) {
  const MatchCase cases[] = {
      {{1080, 1920}, 0},  // exactly the design's shape, in single precision
      {{1080, 2340}, 0}, {{1536, 2048}, 1}, {{640, 1136}, 1}, {{720, 1280}, 0}, {{1920, 1080}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CanvasScaleMatchModifier::MatchFor(c.screen, {640, 1137.7778f}), c.match)
        << c.screen.x << "x" << c.screen.y;
}

class CanvasFitTest : public GameUiFixture {
 protected:
  void TearDown() override {
    CanvasHelper::ResetForTests();
    Screen::SetSafeArea({0, 0, 0, 0});
    GameUiFixture::TearDown();
  }
  // A root canvas with a helper and, optionally, a "SafeArea" child.
  CanvasHelper* MakeRoot(const std::string& name, bool withSafeArea) {
    GameObject* root = ui::CreateUiObject(name);
    root->AddComponent<ui::Canvas>();
    if (withSafeArea) {
      GameObject* safe = ui::CreateUiObject("SafeArea", root->transform());
      dynamic_cast<RectTransform*>(safe->transform())->StretchToParent();
    }
    return root->AddComponent<CanvasHelper>();
  }
};

TEST_F(CanvasFitTest, MatchIsSetOnceFromTheScreen) {
  Screen::SetSize(1536, 2048);
  GameObject* root = ui::CreateUiObject("Root");
  root->AddComponent<ui::Canvas>();
  auto* scaler = root->AddComponent<ui::CanvasScaler>();
  auto* mod = root->AddComponent<CanvasScaleMatchModifier>();
  EXPECT_EQ(scaler->matchWidthOrHeight, 1);
  EXPECT_EQ(mod->lastScreenWidth, 1536);
  scaler->matchWidthOrHeight = 0.3f;
  mod->UpdateMatch();  // same width: nothing changes
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.3f);
}

TEST_F(CanvasFitTest, SafeAreaAnchorsFollowTheDeviceAreaOnEveryRoot) {
  Screen::SetSize(1000, 2000);
  CanvasHelper* first = MakeRoot("First", true);
  CanvasHelper* second = MakeRoot("Second", true);
  tw_.Step();
  EXPECT_EQ(CanvasHelper::instances().size(), 2u);
  EXPECT_EQ(first->safeAreaTransform()->anchorMax(), Vec2(1, 1));
  Screen::SetSafeArea({0, 100, 1000, 1800});
  tw_.Step();
  for (CanvasHelper* h : {first, second}) {
    EXPECT_NEAR(h->safeAreaTransform()->anchorMin().y, 0.05f, 1e-5f);
    EXPECT_NEAR(h->safeAreaTransform()->anchorMax().y, 0.95f, 1e-5f);
  }
  EXPECT_NEAR(CanvasHelper::GetSafeAreaSize().y, 1800, 1e-2f);
  EXPECT_NEAR(CanvasHelper::GetCanvasSize().y, 2000, 1e-2f);
}

TEST_F(CanvasFitTest, ResolutionChangeIsReportedOnceByTheFirstInstance) {
  MakeRoot("A", false);
  MakeRoot("B", false);
  int changes = 0;
  CanvasHelper::onResolutionChange.Add([&] { ++changes; });
  tw_.Step();
  EXPECT_EQ(changes, 0);
  Screen::SetSize(1200, 800);
  tw_.Step(3);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(CanvasHelper::isLandscape());
}

TEST_F(CanvasFitTest, RootWithoutSafeAreaFallsBackToTheNextOrTheCanvas) {
  Screen::SetSize(600, 1000);
  CanvasHelper* bare = MakeRoot("Bare", false);
  tw_.Step();
  bare->ApplySafeArea();  // nothing to anchor
  EXPECT_EQ(bare->safeAreaTransform(), nullptr);
  EXPECT_EQ(CanvasHelper::GetSafeAreaSize(), CanvasHelper::GetCanvasSize());
  Screen::SetSafeArea({0, 0, 600, 900});
  MakeRoot("WithPanel", true);
  tw_.Step(2);
  EXPECT_NEAR(CanvasHelper::GetSafeAreaSize().y, 900, 1e-2f);
  Object::DestroyImmediate(bare->gameObject());
  EXPECT_EQ(CanvasHelper::instances().size(), 1u);
}

TEST_F(CanvasFitTest, ZeroSizedCanvasSkipsTheSafeAreaStep) {
  GameObject* root = ui::CreateUiObject("Loose");  // no canvas: its rectangle is never fitted
  GameObject* safe = ui::CreateUiObject("SafeArea", root->transform());
  auto* rt = dynamic_cast<RectTransform*>(root->transform());
  rt->SetSizeDelta({0, 0});
  auto* helper = root->AddComponent<CanvasHelper>();
  helper->ApplySafeArea();
  Vec2 mn = dynamic_cast<RectTransform*>(safe->transform())->anchorMin();
  EXPECT_TRUE(std::isfinite(mn.x) && std::isfinite(mn.y));
  EXPECT_EQ(mn, Vec2(0.5f, 0.5f)) << "left as it was";
}

}  // namespace
