/*
 * Drives the picture loader through a replaced fetcher, so a test decides when a request ends and
 * with which bytes. The fixture starts the load as a routine on its own component; the fetcher
 * hands out a pending ImageFetch and keeps it in fetch_, and the test then fills in a body or an
 * error and sets done. Settle steps the world until one of the two callbacks has raised its
 * counter. The last test checks the height fitting alone, on sprites built in memory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "game/core/AlphaLoading.h"
#include "game/core/ImageLoading.h"
#include "game/core/LoadingTemplates.h"

namespace {

// Has no behaviour of its own: it gives the load routine an owner on a different object from the
// picture, so the routine goes on when the picture's object is destroyed.
class Runner : public engine::Component {};

// SavePng writes to a path, so the encoded bytes take a detour through a temporary file, which is
// removed once read.
std::vector<std::uint8_t> PngBytes(int w, int h) {
  const auto path = std::filesystem::temp_directory_path() / "vk_imageload.png";
  engine::Image(w, h, engine::Color::White()).SavePng(path.string());
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  std::filesystem::remove(path);
  return bytes;
}

class ImageLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    ImageLoading::SetFetcher([this](const std::string& url) {
      urls_.push_back(url);
      // A fresh fetch for each request, so a loop of loads does not see the done flag or body of
      // the one before. fetch_ stays null until a first request gets this far.
      fetch_ = std::make_shared<ImageFetch>();
      return fetch_;
    });
    auto* go = engine::ui::CreateUiObject("cover");
    raw_ = go->AddComponent<engine::ui::RawImage>();
    // The starting height of 50 differs from the fitted 150, so a load that leaves the height
    // alone shows up.
    raw_->rectTransform()->SetSize({300, 50});
    layout_ = go->AddComponent<engine::ui::LayoutElement>();
    runner_ = engine::GameObject::Create("runner")->AddComponent<Runner>();
  }
  // The fetcher is set on the class and captures this fixture, so it has to go before the fixture
  // does.
  void TearDown() override { ImageLoading::SetFetcher(nullptr); }

  // Steps until the load has ended: a picture is decoded on a worker, in real time.
  void Settle() {
    // Ends at once if a counter is already above zero, so a test that loads several times resets
    // them first. The limit of 1000 rounds, at least 2 ms each, turns a load that never ends into
    // a failed expectation instead of a hang.
    for (int i = 0; i < 1000 && completes_ + fails_ == 0; ++i) {
      tw_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Start(const std::string& url, bool showLoading = false) {
    runner_->StartRoutine(ImageLoading::ImageLoad(
        raw_, url, [this] { ++completes_; }, [this] { ++fails_; }, showLoading));
  }

  // Declared first, so it is built before the other members and destroyed after them.
  vktest::TestWorld tw_;
  std::vector<std::string> urls_;
  std::shared_ptr<ImageFetch> fetch_;
  engine::ui::RawImage* raw_ = nullptr;
  engine::ui::LayoutElement* layout_ = nullptr;
  Runner* runner_ = nullptr;
  int completes_ = 0, fails_ = 0;
};

TEST_F(ImageLoadTest, DownloadedPictureFillsTheRawImageAndItsHeight) {
  Start("https://cdn.example/cover.png");
  tw_.Step(3);
  EXPECT_EQ(completes_ + fails_, 0);  // waiting for the body
  fetch_->body = PngBytes(40, 20);
  fetch_->done = true;
  Settle();
  EXPECT_EQ(completes_, 1);
  EXPECT_EQ(fails_, 0);
  ASSERT_TRUE(raw_->texture);
  EXPECT_EQ(raw_->texture->width(), 40);
  // The 40x20 picture has a ratio of 2, so 300 / 2 = 150.
  EXPECT_FLOAT_EQ(layout_->preferredHeight, 150);  // 300 wide, half as high
}

TEST_F(ImageLoadTest, LoadingOverlayCoversTheDownloadWhenAsked) {
  RegisterLoadingTemplates(tw_.world());
  Start("https://cdn.example/cover.png", true);
  tw_.Step();
  ASSERT_TRUE(AlphaLoading::HasInstance());
  EXPECT_FALSE(AlphaLoading::Instance()->isEnding());
  fetch_->body = PngBytes(4, 4);
  fetch_->done = true;
  Settle();
  EXPECT_EQ(completes_, 1);
  ASSERT_TRUE(AlphaLoading::HasInstance());
  // Settle stops in the step that ran the callback, so the overlay is still there, on its way out.
  EXPECT_TRUE(AlphaLoading::Instance()->isEnding());
}

TEST_F(ImageLoadTest, FailuresGoToTheFailureCallback) {
  struct Case {
    const char* name;
    std::string error;
    std::vector<std::uint8_t> body;
  } cases[] = {
      {"request error", "HTTP 404", {}},
      {"not a picture", "", {'<', 'h', 't', 'm', 'l', '>'}},
      {"empty body", "", {}},
  };
  for (const Case& c : cases) {
    // Also keeps Settle from returning before this case has run.
    completes_ = fails_ = 0;
    Start("http://cdn.example/x.png");
    fetch_->error = c.error;
    fetch_->body = c.body;
    fetch_->done = true;
    Settle();
    EXPECT_EQ(fails_, 1) << c.name;
    EXPECT_EQ(completes_, 0) << c.name;
    EXPECT_FALSE(raw_->texture) << c.name;
  }
}

TEST_F(ImageLoadTest, OnlyWebAddressesAreFetched) {
  // The fifth entry has an accepted scheme but no host, and is refused as well.
  for (const char* url : {"file:///etc/passwd", "ftp://host/a.png", "/tmp/a.png", "", "https://",
                          "javascript:alert(1)"}) {
    fails_ = 0;
    Start(url);
    tw_.Step();
    EXPECT_EQ(fails_, 1) << url;
  }
  // The refusal comes before the fetcher is called, not from a failed request.
  EXPECT_TRUE(urls_.empty());
  EXPECT_TRUE(ImageLoading::IsWebAddress("HTTPS://cdn.example/a.png"));
}

TEST_F(ImageLoadTest, RawImageGoneBeforeTheBodyArrivesFails) {
  Start("https://cdn.example/cover.png");
  // raw_ and layout_ dangle from here on, so the rest of the test looks at the counters alone.
  engine::Object::DestroyImmediate(raw_->gameObject());
  fetch_->body = PngBytes(4, 4);
  fetch_->done = true;
  Settle();
  EXPECT_EQ(fails_, 1);
  EXPECT_EQ(completes_, 0);
}

TEST(FitHeightToSpriteTest, OnlyWideSpritesChangeTheHeight) {
  vktest::TestWorld tw;
  struct Case {
    int w, h;
    // A 200x100 sprite at width 300 gets 300 * 100 / 200 = 150. The square one would need 300 and
    // the tall one 600, but both keep the 80 they had.
    float expectedHeight;
  } cases[] = {{200, 100, 150}, {100, 100, 80}, {50, 100, 80}};
  for (const Case& c : cases) {
    auto* image = engine::ui::CreateUiObject("img")->AddComponent<engine::ui::Image>();
    image->rectTransform()->SetSize({300, 80});
    image->sprite = engine::Sprite::Create(engine::Texture::Create(c.w, c.h));
    ImageLoading::FitHeightToSprite(image);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, c.expectedHeight) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 300);
  }
  auto* empty = engine::ui::CreateUiObject("empty")->AddComponent<engine::ui::Image>();
  ImageLoading::FitHeightToSprite(empty);  // no sprite: nothing to fit
  ImageLoading::FitHeightToSprite(nullptr);
}

}  // namespace
