// Every screen a player can reach, at a tall phone's shape (9:16) and a tablet's (3:4), in the
// variants a player meets (with the network banner along the bottom and without): the live UI
// is walked by the layout check, after entrance animations have had their time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../scenes/RoadFixture.h"
#include "LayoutCheck.h"
#include "TestBackend.h"
#include "engine/core/World.h"
#include "engine/net/Web.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/config/DeploymentConfig.h"
#include "engine/ui/InputField.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/OnlineServices.h"
#include "game/catalogue/UserUpdateController.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/TextScoreBonusEffect.h"
#include "game/services/AdsModule.h"
#include "game/ui/Dialog.h"
#include "game/ui/GameResult.h"
#include "game/ui/PlayCounters.h"
#include "game/ui/Toast.h"

namespace {

using engine::Vec2;

enum class Banner { Shown, Hidden, AsTheGameLeavesIt };

struct Screen;

class ScreenLayout : public menutest::RoadFixture,
                     public ::testing::WithParamInterface<std::tuple<int, Vec2, Banner>> {
 public:
  void SetUp() override {
    screenSize_ = std::get<1>(GetParam());
    RoadFixture::SetUp();
    // A player who has been here before: the title's play button opens the mode select and
    // the list opens without its tutorial.
    engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 1);
    engine::PlayerPrefs::SetInt(LevelController::kWeekUnlockKey, 1);
    GameStatic::setTutorial(1);
    GameStatic::setSongStatus("warmup", 1);
    savedMinGames_ = GameConstants::minGamesBeforeMenuAds;
    GameConstants::minGamesBeforeMenuAds = 1000;
  }
  void TearDown() override {
    GameConstants::minGamesBeforeMenuAds = savedMinGames_;
    RoadFixture::TearDown();
    if (backend_) {
      engine::Web::Stop();
      engine::DeploymentConfig::UseFile("");
      OnlineServices::Reset();
      ListSongController::ResetCatalogue();
    }
  }

  // The roads the screens are reached by.
  void Title() {
    ASSERT_TRUE(tw_->LoadSceneNow("Loading"));
    ASSERT_TRUE(RunUntilScene("Home", 10));
    tw_.RunFor(1.0);
  }
  void Press(const std::string& name) { Tap(name); }
  // A player the local game services sign in.
  void SignedIn() {
    engine::PlayerPrefs::SetString(engine::LocalGameServices::kPlayerNameKey, "lan.nguyen");
  }
  void Settle(double seconds = 1.5) { tw_.RunFor(seconds); }
  void ModeSelect() {
    Title();
    Tap("PlayButton");
    ASSERT_TRUE(RunUntilScene("ModeSelect", 6));
    Settle(1.0);
  }
  void SongList() {
    ModeSelect();
    Tap("FreePlayButton");
    ASSERT_TRUE(RunUntilScene("LevelSelect", 6));
    Settle();
  }
  void Type(const std::string& text) {
    engine::Input::InjectText(text);
    tw_.Step(2);
  }
  GameController* Session() { return engine::FindObjectOfType<GameController>(); }
  void UntilPlaying() {
    GameController* s = nullptr;
    for (int i = 0; i < 1200 && !(s && s->isPlaying()); ++i) {
      engine::Audio::WaitForDecodes();
      tw_.Step();
      s = Session();
      GameObject* skip = GameObject::Find("ButtonSkip");
      if (skip && skip->activeInHierarchy()) Tap("ButtonSkip");
    }
    ASSERT_TRUE(s && s->isPlaying());
  }
  void PlayFreeSong(const std::function<void(GameController&)>& end) {
    SongList();
    ListSongController::BeginFreePlayRound("warmup");
    LevelController::ins->StartGame(GameMode::FreePlay, "warmup", false);
    tw_->LoadScene("Game");
    UntilPlaying();
    Session()->updateScore(4321);
    end(*Session());
  }
  void FreePlaySong(const std::function<void(GameController&)>& end) {
    PlayFreeSong(end);
    WatchAdToTheEnd(8);
    ASSERT_TRUE(RunUntilScene("LevelSelect", 8));
    Settle(3.0);
  }
  // The interstitial on the way back from a won song, while it counts down or once it is done.
  void AdAfterASong(bool finished) {
    PlayFreeSong([](GameController& gc) { gc.OnSongEnd(); });
    engine::AdSimulator* sim = AdsManager::ins ? AdsManager::ins->simulator().get() : nullptr;
    ASSERT_NE(sim, nullptr);
    for (int i = 0; i < 600 && !sim->panelVisible(); ++i) tw_.Step();
    ASSERT_TRUE(sim->panelVisible()) << "no ad on the way back";
    tw_.Step(10);
    if (!finished) return;
    for (int i = 0; i < 1200 && sim->panelRemaining() > 0; ++i) tw_.Step();
    tw_.Step(2);
  }
  // The song list with our backend on loopback: its songs in the lists, the online tab full.
  void OnlineSongList() {
    backend_ = std::make_unique<vktest::TestBackend>();
    ASSERT_TRUE(backend_->running()) << backend_->startError();
    OnlineServices::Reset();
    ListSongController::ResetCatalogue();
    const std::string config = tw_.dataDir() + "/config.json";
    backend_->WriteConfig(config);
    engine::DeploymentConfig::UseFile(config);
    engine::HttpSettings settings;
    settings.caFile = backend_->caFile();
    engine::Web::Start(tw_.world(), settings);
    SongList();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (OnlineServices::catalogueState() == OnlineServices::CatalogueState::Fetching &&
           std::chrono::steady_clock::now() < end) {
      tw_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Settle(3.0);  // the new songs' toast has had its time
    Press("Tab4");
    Settle(0.5);
  }
  // The story from the week panel, `weeksOn` weeks after the first (the tutorial).
  void StoryWeek(int weeksOn = 0) {
    ModeSelect();
    Tap("NextMode");
    Tap("StoryButton");
    Settle(0.8);
    for (int i = 0; i < weeksOn; ++i) {
      Tap("NextWeek");
      Settle(0.5);
    }
    Tap("StartButton");
    ASSERT_TRUE(RunUntilScene("Game", 8));
  }
  void StorySong(int weeksOn = 0) {
    StoryWeek(weeksOn);
    UntilPlaying();
    Settle(1.0);
  }
  static Dialog* ShownDialogue() {
    for (Dialog* d : engine::FindObjectsOfType<Dialog>())
      if (d->gameObject()->activeInHierarchy()) return d;
    return nullptr;
  }
  // A story dialogue on the screen, its first line typed out whole.
  void UntilDialogue() {
    for (int i = 0; i < 900 && !ShownDialogue(); ++i) {
      engine::Audio::WaitForDecodes();
      tw_.Step();
    }
    ASSERT_NE(ShownDialogue(), nullptr) << "no dialogue came";
    Settle(4.0);
  }
  // The dialogue's own skip button (over the HUD's, which waits under the dialogue).
  void SkipDialogue() {
    Dialog* d = ShownDialogue();
    ASSERT_NE(d, nullptr);
    engine::Transform* skip = d->transform()->Find("ButtonSkip");
    ASSERT_NE(skip, nullptr);
    const engine::Rect r = engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(skip));
    TapAt(r.center());
  }
  // The judgement of a perfect hit in a combo, as the board shows it.
  void Hit() {
    GameController* gc = Session();
    ASSERT_TRUE(gc && gc->mapData && gc->mapData->textScoreBonusEffect);
    gc->mapData->textScoreBonusEffect->PlayEffectByState(HitJudgement::PERFECT, " x12");
    tw_.Step();
  }
  // Health runs out just after a perfect hit, once a revival can be offered (the screen closes
  // at once without an ad).
  void Lose() {
    for (int i = 0; i < 1200 && !RevivalAdReady(); ++i) tw_.Step();
    ASSERT_TRUE(RevivalAdReady()) << "no revival ad ever loaded";
    Hit();
    Session()->healthBar->Decrease(1000);
    tw_.Step(2);
  }
  static bool RevivalAdReady() {
    return AdsManager::ins && AdsManager::ins->IsRewardedInterstitialAdReady();
  }
  void UntilRevivalQuestion() {
    GameObject* replay = nullptr;
    for (int i = 0; i < 300 && !(replay && replay->activeInHierarchy()); ++i) {
      tw_.Step();
      replay = GameObject::Find("ReplayScreen");
    }
    ASSERT_TRUE(replay && replay->activeInHierarchy()) << "the revival was never offered";
    Settle(0.8);
  }
  // A free-play song from the list, lost.
  void FreePlayLost() {
    SongList();
    ListSongController::BeginFreePlayRound("warmup");
    LevelController::ins->StartGame(GameMode::FreePlay, "warmup", false);
    tw_->LoadScene("Game");
    UntilPlaying();
    Settle(1.0);
    Lose();
  }
  // The rewarded ad the revival question leads to once its count-down has run out.
  void RevivalAd() {
    FreePlayLost();
    UntilRevivalQuestion();
    engine::AdSimulator* sim = AdsManager::ins ? AdsManager::ins->simulator().get() : nullptr;
    ASSERT_NE(sim, nullptr);
    for (int i = 0; i < 600 && !sim->panelVisible(); ++i) tw_.Step();
    ASSERT_TRUE(sim->panelVisible() && sim->panelRewarded()) << "no rewarded ad came";
    tw_.Step(10);
  }
  // The week panel a player comes back to after winning a story song and leaving the next.
  void WeekAfterAStory() {
    StorySong(1);
    Session()->updateScore(4321);
    NextStorySong();
    Press("ButtonPause");
    Settle(0.3);
    Press("Exit");
    WatchAdToTheEnd(8);
    ASSERT_TRUE(RunUntilScene("Home", 12));
    // The title may greet a returning player with its house ad; its close comes after 2 s.
    Settle(2.5);
    GameObject* houseAd = GameObject::Find("CloseButton");
    if (houseAd && houseAd->activeInHierarchy()) Tap("CloseButton");
    Settle(0.5);
    Tap("PlayButton");
    ASSERT_TRUE(RunUntilScene("ModeSelect", 6));
    Settle(1.0);
  }
  // The song after the one playing, as a finished song leads to it (through an ad, when one
  // comes).
  void NextStorySong() {
    GameController* gc = Session();
    ASSERT_NE(gc, nullptr);
    const std::string was = gc->songID;
    gc->OnSongEnd();
    WatchAdToTheEnd(8);
    for (int i = 0; i < 900 && !(Session() && Session()->songID != was); ++i) tw_.Step();
    ASSERT_NE(Session()->songID, was) << "the next song never came";
    UntilPlaying();
    Settle(1.0);
  }
  // The tutorial cannot be lost: the week after it, at its first song with a story.
  void StoryLost() {
    StorySong(1);
    NextStorySong();
    Lose();
    UntilDialogue();
  }
  void FocusOn(bool player) {
    GameController* gc = Session();
    ASSERT_TRUE(gc && gc->mapData);
    // Long enough between notes that the board does not turn the camera back at once.
    gc->FocusCharacter(player ? gc->mapData->myPlayer.get() : gc->mapData->opPlayer.get());
    Settle(0.6);
  }

  void ApplyBanner(Banner banner) {
    AdsManager* ads = AdsManager::ins;
    if (banner == Banner::AsTheGameLeavesIt || !ads) return;
    if (banner == Banner::Shown) {
      ads->showBannerView();
      for (int i = 0; i < 600 && BannerPixels() <= 0; ++i) tw_.Step();
      ASSERT_GT(BannerPixels(), 0) << "the banner never showed";
    } else {
      ads->hideBannerView();
    }
    tw_.Step(3);
  }
  static int BannerPixels() {
    AdsManager* ads = AdsManager::ins;
    return ads && ads->simulator() ? ads->simulator()->bannerHeight() : 0;
  }
  std::vector<std::string> Check() {
    layoutcheck::Options options;
    if (const int h = BannerPixels(); h > 0)
      options.banner = {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(h)};
    engine::AdSimulator* sim = AdsManager::ins ? AdsManager::ins->simulator().get() : nullptr;
    if (sim && sim->panelVisible()) {
      // The ad covers the banner as well as the screen.
      options.banner = {};
      options.screenCovered = true;
      const float h = static_cast<float>(engine::Screen::height());
      const engine::AdPanel::Layout l = engine::AdSimulator::CurrentLayout();
      auto fromBottom = [h](engine::Rect r) {
        return engine::Rect{r.x, h - r.y - r.height, r.width, r.height};
      };
      options.coverControls.push_back({"AdClose", fromBottom(l.close)});
      if (sim->panelRewarded() && sim->panelRemaining() > 0)
        options.coverControls.push_back({"AdSkip", fromBottom(l.skip)});
    }
    return layoutcheck::CheckScreen(tw_.world(), options);
  }
  void Picture(const std::string& name) { Shot(name); }

 private:
  using GameObject = engine::GameObject;
  int savedMinGames_ = 0;
  std::unique_ptr<vktest::TestBackend> backend_;
};

// The banner variants a screen is met in.
enum class Met {
  WithAndWithoutBanner,  // the menus: the network banner may or may not have come
  AsTheGameLeavesIt,     // the play screens, with whatever banner the game shows there
  AlsoWithBanner,        // a song, as it is and with the banner on (remote settings allow it)
};

struct Screen {
  const char* name;
  std::function<void(ScreenLayout&)> reach;
  Met met;
};

constexpr Met kMenu = Met::WithAndWithoutBanner;
constexpr Met kPlay = Met::AsTheGameLeavesIt;

const Screen kScreens[] = {
    {"title", [](ScreenLayout& s) { s.Title(); }, kMenu},
    {"title-house-ad",
     [](ScreenLayout& s) {
       // Every third visit to the title shows the house ad; its close button comes after 2 s.
       engine::PlayerPrefs::SetInt(PlayCounters::kTimesPlayedGame, 2);
       s.Title();
       s.Settle(2.0);
     },
     kMenu},
    {"title-settings",
     [](ScreenLayout& s) {
       s.Title();
       s.Press("SettingsButton");
       s.Settle();
     },
     kMenu},
    {"mode-select", [](ScreenLayout& s) { s.ModeSelect(); }, kMenu},
    {"week-panel",
     [](ScreenLayout& s) {
       s.ModeSelect();
       s.Press("NextMode");
       s.Press("StoryButton");
       s.Settle();
     },
     kMenu},
    {"song-list", [](ScreenLayout& s) { s.SongList(); }, kMenu},
    {"song-list-search",
     [](ScreenLayout& s) {
       s.SongList();
       s.Press("SearchInput");
       s.Type("m\xc6\xb0\x61");
       s.Press("SearchButton");
       s.Settle(0.5);
     },
     kMenu},
    {"song-list-favourites",
     [](ScreenLayout& s) {
       s.SongList();
       s.Press("Tab2");
       s.Settle(0.5);
     },
     kMenu},
    {"song-list-online",
     [](ScreenLayout& s) {
       s.SongList();
       s.Press("Tab4");
       s.Settle(0.5);
     },
     kMenu},
    {"song-list-new",
     [](ScreenLayout& s) {
       s.SongList();
       s.Press("Tab5");
       s.Settle(0.5);
     },
     kMenu},
    {"song-list-store",
     [](ScreenLayout& s) {
       s.SongList();
       s.Press("DiamondCounter");
       s.Settle();
     },
     kMenu},
    {"song-list-tutorial",
     [](ScreenLayout& s) {
       s.SongList();
       s.Press("TutorialButton");
       s.Settle();
     },
     kMenu},
    {"song-list-rank-board",
     [](ScreenLayout& s) {
       s.SignedIn();
       s.SongList();
       s.Press("LeaderBoardButton");
       s.Settle();
     },
     kMenu},
    {"song-list-name-panel",
     [](ScreenLayout& s) {
       s.SignedIn();
       s.SongList();
       s.Press("LeaderBoardButton");
       s.Settle();
       s.Press("Rename");
       s.Settle(0.5);
     },
     kMenu},
    {"song-list-name-too-short",
     [](ScreenLayout& s) {
       s.SignedIn();
       s.SongList();
       s.Press("LeaderBoardButton");
       s.Settle();
       s.Press("Rename");
       engine::FindObjectOfType<UserUpdateController>()->inputText->SetText("Anh");
       s.Press("Confirm");
       s.Settle(0.4);
     },
     kMenu},
    {"song-list-online-connected", [](ScreenLayout& s) { s.OnlineSongList(); }, kMenu},
    {"song-list-long-toast",
     [](ScreenLayout& s) {
       s.SongList();
       ToastManager::Instance()->showToast(
           "\xc4\x90\xc3\xa3 l\xc6\xb0u \xe1\xba\xa3nh: "
           "/home/player/.local/share/vellumkeys/screenshots/VellumKeys-2026-12-31.png");
       s.Settle(0.4);
     },
     kMenu},
    {"free-play-result-won",
     [](ScreenLayout& s) { s.FreePlaySong([](GameController& gc) { gc.OnSongEnd(); }); }, kMenu},
    {"free-play-result-lost",
     [](ScreenLayout& s) {
       s.FreePlaySong([](GameController& gc) {
         gc.gameState = PlayState::GAME_OVER;
         gc.gameOver();
       });
     },
     kMenu},
    {"free-play-playing",
     [](ScreenLayout& s) {
       s.PlayFreeSong([](GameController&) {});
       s.Settle(1.0);
     },
     Met::AlsoWithBanner},
    {"revival-ad", [](ScreenLayout& s) { s.RevivalAd(); }, kPlay},
    {"story-week-after-a-song", [](ScreenLayout& s) { s.WeekAfterAStory(); }, kMenu},
    {"ad-after-a-song-playing", [](ScreenLayout& s) { s.AdAfterASong(false); }, kPlay},
    {"ad-after-a-song-finished", [](ScreenLayout& s) { s.AdAfterASong(true); }, kPlay},
    {"free-play-revival",
     [](ScreenLayout& s) {
       s.FreePlayLost();
       s.UntilRevivalQuestion();
     },
     kPlay},
    {"free-play-game-over",
     [](ScreenLayout& s) {
       s.FreePlayLost();
       s.UntilRevivalQuestion();
       s.Press("Skip");
       s.Settle(0.5);
     },
     kPlay},
    {"story-dialogue",
     [](ScreenLayout& s) {
       s.StoryWeek();
       s.UntilDialogue();
     },
     kPlay},
    {"story-playing", [](ScreenLayout& s) { s.StorySong(); }, Met::AlsoWithBanner},
    {"story-focus-player",
     [](ScreenLayout& s) {
       s.StorySong();
       s.FocusOn(true);
     },
     kPlay},
    {"story-focus-opponent",
     [](ScreenLayout& s) {
       s.StorySong();
       s.FocusOn(false);
     },
     kPlay},
    {"story-pause",
     [](ScreenLayout& s) {
       s.StorySong();
       s.Press("ButtonPause");
       s.Settle(0.6);
     },
     kPlay},
    {"story-pause-after-a-hit",
     [](ScreenLayout& s) {
       s.StorySong();
       s.Hit();
       s.Press("ButtonPause");
       s.Settle(0.3);
     },
     kPlay},
    {"story-lose-dialogue", [](ScreenLayout& s) { s.StoryLost(); }, kPlay},
    {"story-revival",
     [](ScreenLayout& s) {
       s.StoryLost();
       s.SkipDialogue();
       s.UntilRevivalQuestion();
     },
     kPlay},
    {"story-game-over",
     [](ScreenLayout& s) {
       s.StoryLost();
       s.SkipDialogue();
       s.UntilRevivalQuestion();
       s.Press("Skip");
       s.Settle(1.0);
     },
     kPlay},
};

TEST_P(ScreenLayout, NothingCoveredClippedOrUnreadable) {
  const Screen& screen = kScreens[std::get<0>(GetParam())];
  screen.reach(*this);
  if (HasFatalFailure()) return;
  ApplyBanner(std::get<2>(GetParam()));
  const std::vector<std::string> faults = Check();
  std::string shot = testing::UnitTest::GetInstance()->current_test_info()->name();
  Picture("layout-" + shot.substr(shot.find('/') + 1));
  for (const std::string& f : faults) ADD_FAILURE() << screen.name << ": " << f;
}

std::vector<std::tuple<int, Vec2, Banner>> AllScreens() {
  std::vector<std::tuple<int, Vec2, Banner>> out;
  for (int i = 0; i < static_cast<int>(std::size(kScreens)); ++i)
    for (Vec2 size : {Vec2{540, 960}, Vec2{768, 1024}}) {
      switch (kScreens[i].met) {
        case Met::WithAndWithoutBanner:
          out.emplace_back(i, size, Banner::Shown);
          out.emplace_back(i, size, Banner::Hidden);
          break;
        case Met::AlsoWithBanner:
          out.emplace_back(i, size, Banner::AsTheGameLeavesIt);
          out.emplace_back(i, size, Banner::Shown);
          break;
        case Met::AsTheGameLeavesIt:
          out.emplace_back(i, size, Banner::AsTheGameLeavesIt);
          break;
      }
    }
  return out;
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int, Vec2, Banner>>& info) {
  std::string name = kScreens[std::get<0>(info.param)].name;
  for (char& c : name)
    if (c == '-') c = '_';
  const Vec2 size = std::get<1>(info.param);
  name += "_" + std::to_string(static_cast<int>(size.x)) + "x" +
          std::to_string(static_cast<int>(size.y));
  switch (std::get<2>(info.param)) {
    case Banner::Shown:
      return name + "_banner";
    case Banner::Hidden:
      return name + "_nobanner";
    default:
      return name;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout, testing::ValuesIn(AllScreens()), CaseName);

}  // namespace
