// Sharing a screenshot: the capture of the frame, the file in the data folder, the share
// sheet's clipboard text and picture copy, and the permission step before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/ShareSheet.h"
#include "engine/render/Display.h"
#include "engine/render/Texture.h"
#include "game/core/GameConstants.h"
#include "game/services/IntentShare.h"
#include "game/services/ShareScript.h"
#include "game/ui/ScreenshotSharer.h"

using namespace engine;

namespace {

// The width stays below 256 so that x fits in one byte and every column has a red of its own.
constexpr int kWidth = 200, kHeight = 100;

// Column x has red = x; the top half is green, the bottom half is not.
Color Expected(int x, int yFromTop) {
  // For example, row 49 of column 150 is (150, 255, 40) and row 50 is (150, 0, 40).
  return Color::FromBytes(static_cast<std::uint8_t>(x), yFromTop < kHeight / 2 ? 255 : 0, 40);
}

class ShareTest : public ::testing::Test {
 protected:
  // Permissions, the pictures folder and the clipboard are shared by the whole process, so each
  // test sets them to a known state and TearDown resets the first two.
  void SetUp() override {
    Permissions::Reset();
    ShareSheet::SetPicturesFolder(pictures.path());
    Clipboard::SetText("");
  }
  void TearDown() override {
    // Below zero means the test never opened the patterned display; otherwise the overlay is taken
    // off before the display closes.
    if (overlay >= 0) Display::RemoveOverlay(overlay);
    Display::Close();
    Permissions::Reset();
    ShareSheet::SetPicturesFolder("");
  }
  void OpenPatternedDisplay() {
    DisplayOptions options;
    options.headless = true;
    options.window.width = kWidth;
    options.window.height = kHeight;
    ASSERT_TRUE(Display::Open(tw.world(), options));
    overlay = Display::AddOverlay(0, [](Renderer& r) {
      for (int x = 0; x < kWidth; ++x) {
        // The renderer counts y from the top, so the rectangle at 0 is the green half. The
        // rectangles given to the capture count from the bottom instead.
        r.FillRect(Rect(x, 0, 1, kHeight / 2), Expected(x, 0));
        r.FillRect(Rect(x, kHeight / 2, 1, kHeight / 2), Expected(x, kHeight - 1));
      }
    });
  }
  // Runs the routine on a component until it reports.
  std::optional<ShareOutcome> Share(std::optional<Rect> rect) {
    // Gives the routine up to five frames and stops as soon as it reports. An empty result means
    // it never did, which the tests tell apart from a reported failure.
    std::optional<ShareOutcome> result;
    GameObject* go = GameObject::Create("Sharer");
    go->AddComponent<ShareScript>()->StartRoutine(ScreenshotSharer::CaptureAndShare(
        "Come along", rect, [&result](const ShareOutcome& o) { result = o; }));
    for (int i = 0; i < 5 && !result; ++i) tw.Step();
    return result;
  }
  std::string ShotPath() const {
    return Paths::Join(tw.dataDir(), ScreenshotSharer::SCREENSHOT_FILE);
  }

  vktest::TestWorld tw;
  vktest::TempDir pictures;
  int overlay = -1;
};

TEST_F(ShareTest, ACaptureIsTheFramesRectangleClampedToTheScreenPixelForPixel) {
  OpenPatternedDisplay();
  struct Case {
    Rect rect;                   // screen pixels from the bottom-left
    int x0, top, width, height;  // what it must hold, rows from the top
  };
  // First case: x runs from 150 to 250 and is cut at 200, leaving 50; y runs from 30 to 130 above
  // the bottom and is cut at 100, leaving 70 rows that start at the top. Second case: the negative
  // parts go, leaving 40 by 30, and the top row is 100 - 30 = 70.
  const std::vector<Case> cases = {
      {Rect(150, 30, 100, 100), 150, 0, 50, 70},  // over the top-right corner
      {Rect(-20, -10, 60, 40), 0, 70, 40, 30},    // over the bottom-left corner
      {Rect(10, 40, 20, 20), 10, 40, 20, 20},     // across the middle line
  };
  for (const Case& c : cases) {
    auto outcome = Share(c.rect);
    ASSERT_TRUE(outcome && outcome->shared) << c.x0;
    auto image = Image::LoadFile(ShotPath());
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, c.width);
    ASSERT_EQ(image->height, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Neighbouring columns differ by 1/255, about 0.004, in red, so the 0.001 tolerance
        // catches a picture that is off by a single column. Green shows whether the rows are
        // upside down.
        const Color want = Expected(c.x0 + x, c.top + y), got = image->GetPixel(x, y);
        ASSERT_NEAR(got.r, want.r, 1e-3) << x << "," << y;
        ASSERT_NEAR(got.g, want.g, 1e-3) << x << "," << y;
      }
  }
  // A rectangle wholly outside the screen has nothing left after clamping and yields no picture.
  EXPECT_FALSE(ScreenshotSharer::ReadScreenRect(Rect(300, 300, 10, 10)));
}

TEST_F(ShareTest, TheWholeScreenGoesToTheDataFolderAndThePicturesFolderWithTheTextOnTheClipboard) {
  OpenPatternedDisplay();
  auto outcome = Share(std::nullopt);
  ASSERT_TRUE(outcome && outcome->shared);
  auto image = Image::LoadFile(ShotPath());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, kWidth);
  EXPECT_EQ(Clipboard::GetText(), "Come along");
  EXPECT_TRUE(outcome->textOnClipboard);
  // Only the folder is compared, so the name of the copy is left open.
  EXPECT_EQ(std::filesystem::path(outcome->picture).parent_path(), pictures.path());
  EXPECT_TRUE(Image::LoadFile(outcome->picture));
}

TEST_F(ShareTest, AFailedCaptureSharesNothingAndNeverTheOlderPicture) {
  // No display: nothing can be captured, and last time's picture must not go out instead.
  { std::ofstream(ShotPath()) << "last time's picture"; }
  // The outcome still arrives, with an error text. The old file must be deleted, not just left
  // unshared, and neither the clipboard nor the pictures folder may change.
  auto outcome = Share(std::nullopt);
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->shared);
  EXPECT_FALSE(outcome->error.empty());
  EXPECT_FALSE(std::filesystem::exists(ShotPath()));
  EXPECT_EQ(Clipboard::GetText(), "");
  EXPECT_TRUE(std::filesystem::is_empty(pictures.path()));
}

TEST_F(ShareTest, SavedTexturesScaleAndAnEmptyNameWritesImage) {
  auto big = Texture::Create(1080, 1920, Color::White());
  // The scale applies to both sides: 1080 * 0.5 = 540 and 1920 * 0.5 = 960.
  ASSERT_TRUE(ScreenshotSharer::SaveTexture(*big, "half.png", 0.5f));
  auto half = Image::LoadFile(Paths::Join(tw.dataDir(), "half.png"));
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width, 540);
  EXPECT_EQ(half->height, 960);
  auto small = Texture::Create(8, 4, Color::White());
  // An empty name falls back to a file called "image", with no extension.
  ASSERT_TRUE(ScreenshotSharer::SaveTexture(*small, "", 1));
  auto image = Image::LoadFile(Paths::Join(tw.dataDir(), "image"));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 8);
}

TEST(IntentShare, TypeAndTextAsTheSendIntentCarriesThem) {
  struct Case {
    std::string text1, text2, image, type, text;
  };
  // A picture path selects the image type, and without one the type is plain text. The tab is put
  // in only when there is a second text, so "Play" alone gets no trailing tab.
  const std::vector<Case> cases = {
      {"Play", "", "/tmp/a.png", "image/png", "Play"},
      {"Play", "now", "", "text/plain", "Play\tnow"},
      {"", "", "", "text/plain", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IntentShare::TypeFor(c.image), c.type) << c.text1;
    EXPECT_EQ(IntentShare::TextFor(c.text1, c.text2), c.text) << c.text1;
  }
}

class ShareButtonTest : public ShareTest {
 protected:
  ShareScript* MakeButton() {
    return GameObject::Create("ShareButton")->AddComponent<ShareScript>();
  }
};

TEST_F(ShareButtonTest, SharesTheGamesTextOnceTheRightIsGranted) {
  OpenPatternedDisplay();
  ShareScript* button = MakeButton();
  button->Share();
  button->Share();  // a second tap while the first runs does nothing
  tw.RunFor(0.6);
  EXPECT_FALSE(button->sharing());
  EXPECT_EQ(Clipboard::GetText(), GameConstants::shareText);
  EXPECT_TRUE(std::filesystem::exists(ShotPath()));
  // Exactly one copy in the pictures folder proves that the second tap did not start another
  // share.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures.path()), {}), 1);
}

TEST_F(ShareButtonTest, WaitsForALateAnswerAndSharesNothingOnRefusal) {
  OpenPatternedDisplay();
  std::vector<Permissions::Answer> pending;
  // Keeps the answers instead of giving them, so the test decides when the player replies.
  Permissions::SetAnswerer(
      [&pending](const std::string&, Permissions::Answer answer) { pending.push_back(answer); });
  ShareScript* button = MakeButton();
  button->Share();
  tw.RunFor(2.0);
  // One entry after two seconds shows that the button asks once and then waits, rather than asking
  // again on each frame.
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_TRUE(button->sharing());
  EXPECT_FALSE(std::filesystem::exists(ShotPath()));
  pending[0](true);
  tw.RunFor(0.2);
  EXPECT_TRUE(std::filesystem::exists(ShotPath()));
  EXPECT_TRUE(Permissions::IsGranted(Permissions::kWriteExternalStorage));

  // Drops the right granted above; otherwise the button would have no need to ask and the refusal
  // would never be reached.
  Permissions::Reset();
  Permissions::SetAnswerer([](const std::string&, Permissions::Answer answer) { answer(false); });
  // The first half left a picture here, which would hide whether the refused share wrote one.
  std::filesystem::remove(ShotPath());
  vktest::LogCapture log;
  button->Share();
  tw.RunFor(1.0);
  EXPECT_FALSE(button->sharing());
  EXPECT_FALSE(std::filesystem::exists(ShotPath()));
  EXPECT_TRUE(log.Contains("Error permision write extenal"));
}

}  // namespace
