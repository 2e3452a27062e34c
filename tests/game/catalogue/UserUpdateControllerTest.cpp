// The nick name panel: the 5..20 character rule counted in letters (Vietnamese names take
// two or three bytes a letter), what is stored, and the name filled from an account id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Unicode.h"
#include "engine/ui/InputField.h"
#include "game/catalogue/UserUpdateController.h"

using namespace engine;

namespace {

// Builds a panel that is its own container, with one input field below it, and collects the toasts
// in a vector so that a test can check both their text and their number.
class UserUpdateControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The preferences live in the test world's data folder and are closed again in TearDown,
    // before the world member is destroyed.
    ASSERT_TRUE(PlayerPrefs::Open(tw_.dataDir()));
    GameObject* panel = ui::CreateUiObject("NamePanel");
    panel_ = panel->AddComponent<UserUpdateController>();
    panel_->container = panel;
    GameObject* field = ui::CreateUiObject("Field", panel->transform());
    panel_->inputText = field->AddComponent<ui::InputField>();
    panel_->toast = [this](const std::string& m) { toasts_.push_back(m); };
    // The panel starts hidden, so a test that finds it active knows that Show did it.
    panel->SetActive(false);
  }
  void TearDown() override { PlayerPrefs::Close(); }

  vktest::TestWorld tw_;
  UserUpdateController* panel_ = nullptr;
  std::vector<std::string> toasts_;
};

TEST_F(UserUpdateControllerTest, NameLengthIsCountedInLetters) {
  // The cases sit on both sides of the limits. "Tuấn" has 4 letters but 6 bytes, so a byte count
  // would accept it; the 20-letter name has 24 bytes, so a byte count would refuse it. The
  // decomposed name must be stored in composed form. Eight spaces would pass untrimmed, but trim
  // to nothing.
  struct Case {
    const char* name;
    std::string typed;
    const char* stored;  // null when refused
  } cases[] = {
      {"4 letters in 6 bytes", "Tuấn", nullptr},
      {"5 letters", "Phước", "Phước"},
      {"20 letters in 24 bytes", "Nguyễn Thị Minh Khai", "Nguyễn Thị Minh Khai"},
      {"21 letters", "Trần Thị Thu Hương Xu", nullptr},
      // Typed with combining accents: 23 code points that make 20 letters.
      {"20 letters, decomposed", text::ToNfd("Nguyễn Thị Minh Khai"), "Nguyễn Thị Minh Khai"},
      {"outer spaces do not count", "  Hương  ", "Hương"},
      {"only spaces", "        ", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A name or toast left by the previous case would spoil the checks for a refused name.
    PlayerPrefs::DeleteAll();
    toasts_.clear();
    panel_->Show();
    panel_->inputText->SetText(c.typed);
    panel_->UpdateUserName();
    if (c.stored) {
      EXPECT_TRUE(toasts_.empty());
      EXPECT_EQ(UserUpdateController::StoredName(), c.stored);
      EXPECT_FALSE(panel_->container->activeSelf()) << "an accepted name closes the panel";
    } else {
      // Comparing the whole vector also proves that the message came exactly once.
      EXPECT_EQ(toasts_, std::vector<std::string>{UserUpdateController::kBadLengthMessage});
      EXPECT_EQ(UserUpdateController::StoredName(), "");
      EXPECT_TRUE(panel_->container->activeSelf()) << "the player may try another name";
    }
  }
}

TEST_F(UserUpdateControllerTest, ShowWithAnIdFillsPlayerAndItsFirstTenLetters) {
  // The cut counts letters, not bytes: "Đặng Thị N" is ten letters with its two spaces, though 15
  // bytes long. With the six letters of "Player" the longest result has 16, inside the 5..20 rule.
  struct Case {
    std::string id;
    std::string filled;
  } cases[] = {
      {"a1b2c3", "Playera1b2c3"},
      {"0123456789abcdef", "Player0123456789"},
      {"Đặng Thị Ngọc Ánh", "PlayerĐặng Thị N"},
  };
  for (const Case& c : cases) {
    panel_->Show(c.id);
    EXPECT_TRUE(panel_->container->activeSelf());
    EXPECT_EQ(panel_->inputText->text(), c.filled);
    panel_->Hide();
    EXPECT_FALSE(panel_->container->activeSelf());
  }
}

}  // namespace
