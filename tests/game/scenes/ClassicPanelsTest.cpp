// The classic screen's panels in the running game, fed with the packaged content and driven
// by taps: the tutorial on the first visit and from its button, the ball store from the
// diamond counter, the rank board with the nick name panel, and the rating question after a
// good result. The store and a tutorial page are kept as pictures in <build>/screenshots.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RoadFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/platform/GameServices.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/PlayerRankBoard.h"
#include "game/catalogue/UserUpdateController.h"
#include "game/core/GameStatic.h"
#include "game/scenes/ClassicPanels.h"
#include "game/ui/BallInfo.h"
#include "game/ui/GameResult.h"
#include "game/ui/PlayScreens.h"
#include "game/ui/RatePopup.h"
#include "game/ui/StoreController.h"
#include "game/ui/Tutorial.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PlayerPrefs;
using menutest::RoadFixture;

class ClassicPanelsTest : public RoadFixture {
 protected:
  ClassicPanels* OpenScreen() {
    EXPECT_TRUE(tw_->LoadSceneNow("LevelSelect"));
    tw_.RunFor(0.8);  // the loading overlay has gone
    return engine::World::Current()->FindObjectOfType<ClassicPanels>();
  }
  void BackKey() {
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    tw_.Step();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    tw_.Step();
    tw_.RunFor(0.3);
  }
  // Mean colour of a UI element's rectangle on the last drawn frame.
  Color MeanColour(engine::Component* c) {
    tw_.Step();
    const engine::Image frame = engine::Display::renderer()->Capture();
    const engine::Rect r =
        engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(c->transform()));
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = static_cast<int>(r.y + r.height * 0.3f); y < r.y + r.height * 0.7f; ++y)
      for (int x = static_cast<int>(r.x + r.width * 0.3f); x < r.x + r.width * 0.7f; ++x) {
        const Color p = frame.GetPixel(x, kHeight - 1 - y);
        sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, 1};
        ++n;
      }
    return n ? Color{sum.r / n, sum.g / n, sum.b / n, 1} : sum;
  }
  void Keep(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(VK_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    tw_.Step();
    ASSERT_TRUE(engine::Display::SaveScreenshot((dir / (name + ".png")).string()));
  }
};

TEST_F(ClassicPanelsTest, TheFirstVisitOpensTheTutorialAndHelpOpensItAgain) {
  ClassicPanels* panels = OpenScreen();
  ASSERT_NE(panels, nullptr);
  Tutorial* tutorial = panels->tutorial.get();
  ASSERT_TRUE(tutorial->IsShown()) << "a player who never saw it gets the tutorial";
  EXPECT_TRUE(GameStatic::isTutorial());
  ASSERT_EQ(tutorial->PageCount(), 4) << "lane, tap, hold and health bar";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NE(tutorial->sprites[i], nullptr) << "page " << i << " has its picture";
    EXPECT_FALSE(tutorial->descriptions[i].empty());
  }
  Keep("tutorial_page");
  for (int page = 1; page <= 3; ++page) {
    Tap("NextStep");
    EXPECT_EQ(tutorial->currentDescription->text(), tutorial->descriptions[page]);
  }
  Tap("NextStep");
  EXPECT_FALSE(tutorial->IsShown());

  Tap("TutorialButton");
  ASSERT_TRUE(tutorial->IsShown());
  EXPECT_EQ(tutorial->currentDescription->text(), tutorial->descriptions[0]);
  BackKey();
  EXPECT_FALSE(tutorial->IsShown()) << "back closes the tutorial first";
  EXPECT_EQ(tw_->activeSceneName(), "LevelSelect");
  BackKey();
  EXPECT_TRUE(RunUntilScene("ModeSelect", 3));
}

TEST_F(ClassicPanelsTest, TheDiamondCounterOpensTheStoreWhereBallsAreBought) {
  GameStatic::setTutorial(1);
  PlayerPrefs::SetInt("num_diamond", 45);
  ClassicPanels* panels = OpenScreen();
  ASSERT_NE(panels, nullptr);
  EXPECT_FALSE(panels->tutorial->IsShown()) << "seen before";
  auto* screen = engine::World::Current()->FindObjectOfType<MainUI>();
  ASSERT_NE(screen, nullptr);
  engine::ui::Text* counter = screen->numberDiamondText.get();
  EXPECT_EQ(counter->text(), "x45");
  EXPECT_EQ(screen->numberBallText->text(), "x1") << "the free ball is owned";

  Tap("DiamondCounter");
  StoreController* store = panels->store.get();
  ASSERT_TRUE(store->gameObject()->activeInHierarchy());
  tw_.Step(2);
  ASSERT_EQ(store->cells().size(), 7u);
  EXPECT_EQ(store->diamondText->text(), "45");
  for (const auto& cell : store->cells()) EXPECT_NE(cell->img->sprite, nullptr) << cell->id;
  EXPECT_EQ(store->cellFor(0)->state(), BallState::SELECTED);
  ASSERT_EQ(store->cellFor(2)->price, 40);
  ASSERT_EQ(store->cellFor(3)->price, 60);
  // Each ball in its tint from the content: ball 1 reddish, ball 4 sky blue.
  const Color red = MeanColour(store->cellFor(1)->img.get());
  const Color blue = MeanColour(store->cellFor(4)->img.get());
  EXPECT_GT(red.r, red.b + 0.2f);
  EXPECT_GT(blue.b, blue.r + 0.2f);

  Tap("BallSelected2");
  EXPECT_EQ(GameStatic::getBallSelected(), 2);
  EXPECT_EQ(GameStatic::getNumDiamond(), 5);
  EXPECT_EQ(store->diamondText->text(), "5");
  EXPECT_EQ(counter->text(), "x5") << "the screen's counters follow the purchase";
  EXPECT_EQ(screen->numberBallText->text(), "x2") << "two balls owned now";
  tw_.Step();
  for (engine::Animator* swell : {screen->numberDiamondAnim.get(), screen->numberBallAnim.get()}) {
    ASSERT_NE(swell, nullptr);
    EXPECT_TRUE(swell->GetCurrentAnimatorStateInfo(0).IsName(MainUI::kScoreAnimation))
        << swell->gameObject()->name() << " swells as it changes";
  }
  // Choosing among owned balls buys nothing: the free one and the bought one stay owned.
  for (const char* ball : {"BallSelected0", "BallSelected2"}) {
    Tap(ball);
    EXPECT_EQ(screen->numberBallText->text(), "x2") << ball;
  }
  Tap("BallSelected3");
  EXPECT_EQ(GameStatic::getBallSelected(), 2) << "5 diamonds do not buy a 60-diamond ball";
  EXPECT_EQ(store->cellFor(3)->selectedText->text(), "Locked");
  Keep("ball_store");

  Tap("CloseStore");
  EXPECT_FALSE(store->gameObject()->activeInHierarchy());
  // Opened again, the bought ball is still chosen and ball 0 shows as owned.
  Tap("DiamondCounter");
  EXPECT_EQ(store->cellFor(2)->selectedText->text(), "Selected");
  EXPECT_EQ(store->cellFor(0)->selectedText->text(), "");
}

// Both panels whole on a phone (9:16) and a tablet (3:4) screen.
TEST_F(ClassicPanelsTest, TheStoreAndTheTutorialFitPhoneAndTabletScreens) {
  for (auto [width, height] : {std::pair{540, 960}, std::pair{768, 1024}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    ASSERT_TRUE(OpenHeadlessDisplay(width, height));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("num_diamond", 75);
    ClassicPanels* panels = OpenScreen();
    ASSERT_NE(panels, nullptr);
    ASSERT_TRUE(panels->tutorial->IsShown());
    Tap("NextStep");
    Keep("tutorial_" + size);
    Tap("CloseTutorial");
    Tap("DiamondCounter");
    tw_.Step(2);
    Keep("ball_store_" + size);
    for (GameObject* panel : {panels->store->transform()->Find("Panel")->gameObject(),
                              panels->tutorial->transform()->Find("Panel")->gameObject()}) {
      const engine::Rect r =
          engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(panel->transform()));
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.width, width);
      EXPECT_LE(r.y + r.height, height);
    }
  }
}

TEST_F(ClassicPanelsTest, TheRankBoardShowsThePlayerAndTakesANewName) {
  GameStatic::setTutorial(1);
  GameStatic::saveHighScoreStar("tutorial", 3);
  PlayerPrefs::SetString(engine::LocalGameServices::kPlayerNameKey, "lan.nguyen.2026");
  GameStatic::IsConnectedGooglePlayService = false;
  ClassicPanels* panels = OpenScreen();
  ASSERT_NE(panels, nullptr);
  // The first press signs the player in to the game services and shows the board once the
  // sign-in answers.
  Tap("LeaderBoardButton");
  tw_.Step(3);
  ASSERT_TRUE(GameStatic::IsConnectedGooglePlayService);
  ASSERT_TRUE(panels->rankBoard->activeInHierarchy());
  PlayerRankBoard* row = panels->playerRow.get();
  EXPECT_EQ(row->rankNumber->text(), "1");
  EXPECT_EQ(row->trophyNumber->text(), "3");
  EXPECT_EQ(row->rankName->text(), "Playerlan.nguyen") << "Player and the account's first letters";

  Keep("rank_board");
  Tap("Rename");
  UserUpdateController* name = panels->namePanel.get();
  ASSERT_TRUE(name->container->activeInHierarchy());
  name->inputText->SetText("Anh");
  Tap("Confirm");
  tw_.RunFor(0.5);
  Keep("name_panel_too_short");
  EXPECT_TRUE(name->container->activeInHierarchy()) << "3 letters are too few";
  EXPECT_EQ(UserUpdateController::StoredName(), "");
  name->inputText->SetText("Nguyễn Văn Thành");
  Tap("Confirm");
  EXPECT_FALSE(name->container->activeInHierarchy());
  EXPECT_EQ(UserUpdateController::StoredName(), "Nguyễn Văn Thành");
  EXPECT_EQ(row->rankName->text(), "Nguyễn Văn Thành");
}

// A desktop with no login name in the environment and no name stored: the sign-in fails, and
// the first press says so and asks for a name, which signs the player in and opens the board.
TEST_F(ClassicPanelsTest, WithoutAnAccountTheFirstPressAsksForTheNameThatSignsIn) {
  GameStatic::setTutorial(1);
  GameStatic::IsConnectedGooglePlayService = false;
  // The login names go for the test and come back after it.
  struct NoLoginName {
    std::vector<std::pair<const char*, std::string>> saved;
    NoLoginName() {
      for (const char* var : {"USER", "LOGNAME"}) {
        if (const char* v = std::getenv(var)) saved.emplace_back(var, v);
        unsetenv(var);
      }
    }
    ~NoLoginName() {}
  } noLoginName;
  ClassicPanels* panels = OpenScreen();
  ASSERT_NE(panels, nullptr);
  Tap("LeaderBoardButton");
  tw_.Step(3);
  EXPECT_FALSE(GameStatic::IsConnectedGooglePlayService);
  UserUpdateController* name = panels->namePanel.get();
  ASSERT_TRUE(name->container->activeInHierarchy()) << "the press gets an answer on the screen";
  bool told = false;
  for (engine::ui::Text* t : engine::World::Current()->FindObjectsOfType<engine::ui::Text>())
    told |=
        t->gameObject()->activeInHierarchy() && t->text() == ClassicPanels::kSignInFailedMessage;
  EXPECT_TRUE(told) << "a toast says why the board did not open";
  name->inputText->SetText("Trần Mai");
  Tap("Confirm");
  tw_.Step(3);
  EXPECT_TRUE(GameStatic::IsConnectedGooglePlayService);
  ASSERT_TRUE(panels->rankBoard->activeInHierarchy());
  EXPECT_EQ(panels->playerRow->rankName->text(), "Trần Mai");
  EXPECT_EQ(engine::GameServices::Instance().PlayerName(), "Trần Mai");
}

TEST_F(ClassicPanelsTest, AGoodResultMayAskForARating) {
  GameStatic::setTutorial(1);
  ClassicPanels* panels = OpenScreen();
  ASSERT_NE(panels, nullptr);
  ASSERT_EQ(GameStatic::ins->ratePopup.get(), panels->ratePopup.get());
  GameResult* result = engine::World::Current()->FindObjectOfType<MainUI>()->gameResult.get();
  ASSERT_NE(result, nullptr);
  result->starSound = [](int) {};
  tw_.Step();
  // A seed whose next draw asks.
  uint32_t seed = 1;
  for (;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, RatePopup::showChanceRange) == 0) break;
  }
  for (int stars : {1, 2}) {
    SCOPED_TRACE(stars);
    engine::Random::InitState(seed);
    result->showGameResult("Song", 100, 100, stars, 10);
    result->OnRankRunDone();
    EXPECT_EQ(panels->ratePopup->isShow(), stars > 1);
  }
  Keep("rate_popup");
  Tap("Yes");  // drawn above the result screen, so the tap reaches it
  EXPECT_EQ(panels->ratePopup->status->text(), RatePopup::like);
  tw_.RunFor(0.3);
  BackKey();
  EXPECT_FALSE(panels->ratePopup->isShow()) << "back answers no";
}

}  // namespace
