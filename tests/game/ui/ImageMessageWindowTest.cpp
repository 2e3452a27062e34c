/*
 * Tests the message window that can show a downloaded picture, without any network. The fixture
 * encodes one picture, serves it through a replaced fetcher that records each address, and
 * registers a minimal window template with the manager. The tests then show the window and check
 * which requests were made, how the picture was sized and what closing or a failed download leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameUiFixture.h"
#include "engine/render/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "game/core/ImageLoading.h"
#include "game/ui/StockPopupWindows.h"

using namespace engine;
using Kestrel::GameComponent::Common::UI::PopupWindow::ImageMessagePopupWindow;

namespace {

class ImageMessageWindowTest : public GameUiFixture {
 protected:
  void SetUp() override {
    GameUiFixture::SetUp();
    // A 400 x 300 picture served for every address except ".../missing".
    engine::Image picture(400, 300, Color(1, 0, 0, 1));
    // Saved and read back to obtain the encoded PNG bytes, which is what a download would deliver.
    std::string path = tw_.dataDir() + "/picture.png";
    ASSERT_TRUE(picture.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    png_.assign(std::istreambuf_iterator<char>(in), {});
    // The fetch is already done when it is returned, with either an error or a body, so no test
    // waits for a transfer. The lambda uses this fixture, so TearDown removes it before the
    // fixture goes away.
    ImageLoading::SetFetcher([this](const std::string& url) {
      requests.push_back(url);
      auto f = std::make_shared<ImageFetch>();
      f->done = true;
      if (url.find("missing") != std::string::npos)
        f->error = "404";
      else
        f->body = png_;
      return f;
    });
    MakeScreen({{"ImageMessagePopupWindow", [](Transform* p) {
                   GameObject* root = ui::CreateUiObject("ImageMessagePopupWindow", p);
                   auto* w = root->AddComponent<ImageMessagePopupWindow>();
                   GameObject* pic = ui::CreateUiObject("Picture", root->transform());
                   // The width of 200 decides the expected height later on.
                   dynamic_cast<RectTransform*>(pic->transform())->SetSizeDelta({200, 50});
                   w->rawImage = pic->AddComponent<ui::RawImage>();
                   pic->AddComponent<ui::LayoutElement>();
                   w->newIcon = ui::CreateUiObject("New", root->transform());
                   w->okButton =
                       ui::CreateUiObject("Ok", root->transform())->AddComponent<ui::Button>();
                   return root;
                 }}});
    window = manager->Get<ImageMessagePopupWindow>();
    // A fatal failure in SetUp makes gtest skip the test body, which would otherwise use a null
    // window.
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    ImageLoading::SetFetcher(nullptr);
    GameUiFixture::TearDown();
  }
  std::vector<std::uint8_t> png_;
  std::vector<std::string> requests;
  ImageMessagePopupWindow* window = nullptr;
};

TEST_F(ImageMessageWindowTest, NoPictureNameHidesThePictureWithoutDownloading) {
  // The name "0" means no picture here and must not be taken for an address.
  for (const char* name : {"", "0"}) {
    window->Show("t", "m", name, false);
    tw_.Step(2);
    EXPECT_FALSE(window->rawImage->gameObject()->activeSelf()) << name;
    EXPECT_FALSE(window->newIcon->activeSelf());
    window->OnOkClicked();
  }
  EXPECT_TRUE(requests.empty());
}

TEST_F(ImageMessageWindowTest, DownloadedPictureKeepsItsShape) {
  window->Show("t", "m", "https://example.invalid/banner.png", true);
  // The picture is decoded on a worker, in real time.
  for (int i = 0; i < 1000 && !window->rawImage->texture; ++i) {
    // At most 1000 rounds of at least 2 ms, so a decode that never finishes fails the checks below
    // instead of hanging.
    tw_.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(window->newIcon->activeSelf());
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_NE(window->rawImage->texture, nullptr);
  EXPECT_EQ(window->rawImage->texture->width(), 400);
  // The width stays 200 and the height follows the 400 x 300 picture: 200 * 300 / 400 = 150, not
  // the 50 from the template.
  EXPECT_FLOAT_EQ(window->rawImage->GetComponent<ui::LayoutElement>()->preferredHeight, 150);
  window->OnOkClicked();
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(window->rawImage->texture, nullptr) << "closing drops the picture";
}

TEST_F(ImageMessageWindowTest, FailedDownloadIsLoggedAndLeavesThePictureEmpty) {
  vktest::LogCapture log;
  window->Show("t", "m", "https://example.invalid/missing", false);
  // Two frames are enough, since a failed fetch leaves nothing to decode.
  tw_.Step(2);
  EXPECT_TRUE(log.Contains("can't download imageURL: example.invalid"));
  EXPECT_EQ(window->rawImage->texture, nullptr);
}

}  // namespace
