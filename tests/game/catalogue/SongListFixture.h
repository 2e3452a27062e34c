/*
 * Builds the free-play screen in code, so tests can drive it without loading a scene. SetUp
 * prepares the shared state (screen size, preferences, static catalogue, constants) and the song
 * data, but creates no screen objects. A derived fixture calls Build afterwards, which wires
 * everything up and runs one frame. One ad script is shared by the screen, the cells and their
 * character selectors, so a test can answer every rewarded request in one place. TearDown clears
 * the static state again, because it would otherwise carry over into the next test.
 */
#pragma once
// The free-play list on a small hand-made catalogue: the global state, the list with its
// recycling view, search field and notice row, song cells with scripted ads, and the classic
// screen with its result and unlock screens. Toasts are read back from their holder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/MainUI.h"
#include "game/catalogue/SongUI.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/SongData.h"
#include "game/ui/Toast.h"
#include "game/ui/UiTemplates.h"

namespace songlist {

// Ads the test answers by hand: each request waits until the test settles it.
struct ScriptedAds : IMenuAds {
  // Holds the three possible endings of one rewarded video; a test may call any of them directly,
  // or WatchLast for success.
  struct Request {
    Callback success, fail, skip;
  };
  std::vector<Request> rewarded;
  int interstitials = 0;
  // Answers at once with false, so callers go on in the same call; only the count stays behind.
  void ShowAdsAndLoading(bool, ResultCallback onResult, Callback) override {
    ++interstitials;
    if (onResult) onResult(false);
  }
  void ShowRewardedAd(Callback success, Callback fail, Callback skip) override {
    rewarded.push_back({std::move(success), std::move(fail), std::move(skip)});
  }
  // Answers the newest request as fully watched. The request is copied out and removed before its
  // callback runs, so a callback that asks for another ad can neither invalidate it nor have its
  // own request removed.
  void WatchLast() {
    ASSERT_FALSE(rewarded.empty());
    Request r = rewarded.back();
    rewarded.pop_back();
    if (r.success) r.success();
  }
};

inline Song MakeSong(const std::string& id, const std::string& name, const std::string& singer) {
  Song s(id, "", name, singer, false, false, true, true);
  s.week = 1;
  return s;
}

class SongListFixture : public ::testing::Test {
 protected:
  // Opening the preferences must come before DeleteAll, and a failed open ends SetUp at that
  // point. Both hooks belong to this test's world, so tweens and input move only when that world
  // is stepped.
  void SetUp() override {
    engine::Screen::SetSize(540, 960);
    engine::Input::Reset();
    GameConstants::ResetToDefaults();
    ListSongController::ResetCatalogue();
    ASSERT_TRUE(engine::PlayerPrefs::Open(tw.dataDir()));
    engine::PlayerPrefs::DeleteAll();
    tweenHook_ = engine::TweenManager::AttachToWorld(tw.world());
    inputHook_ = tw->AddHook(engine::FramePhase::BeginFrame, [] { engine::Input::BeginFrame(); });
    RegisterUiTemplates(tw.world());
    data = std::make_shared<SongData>();
    // Songs() is virtual and the object is complete by now, so a derived fixture can supply its
    // own catalogue by overriding it.
    for (const Song& s : Songs()) data->listSong.push_back(s);
    ads = std::make_shared<ScriptedAds>();
  }
  // Tweens are killed and the hooks removed while the world still exists, since tw is destroyed
  // only after TearDown has returned.
  void TearDown() override {
    engine::TweenManager::KillAll();
    tw->RemoveHook(tweenHook_);
    tw->RemoveHook(inputHook_);
    engine::Input::Reset();
    engine::PlayerPrefs::Close();
    ListSongController::ResetCatalogue();
    GameConstants::ResetToDefaults();
  }

  // The order matters: tests address songs by position, for example index 1 is "gio", 2 is "mua"
  // and 3 is "tung". Names carry diacritics for the search tests, and two songs share the singer
  // Anh Tùng.
  virtual std::vector<Song> Songs() const {
    return {MakeSong("tutorial", "Bài Học Đầu Tiên", "Cô Lam"),
            MakeSong("gio", "Gió Mùa Xuân", "Cô Lam"),
            MakeSong("mua", "Mưa Trên Phố", "Anh Tùng"),
            MakeSong("tung", "Đường Phố Vắng", "Anh Tùng"),
            MakeSong("song", "Sóng Biển", "Chị Hương"),
            MakeSong("an", "Anh Ơi", "Bé Ngân")};
  }

  // Everything the screen has, then one frame so the components start.
  void Build() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    engine::GameObject* levels = engine::GameObject::Create("LevelController");
    // Kept inactive while its fields are set, so the component already has its song data when the
    // object is switched on. The same pattern is used for GameStatic and the canvas below.
    levels->SetActive(false);
    auto* lc = levels->AddComponent<LevelController>();
    lc->songData = data;
    levels->SetActive(true);

    engine::GameObject* statics = engine::GameObject::Create("GameStatic");
    statics->SetActive(false);
    gs = statics->AddComponent<GameStatic>();
    // The level controller and the global state point at the same SongData, so a record changed
    // through data is seen by both.
    gs->songData = data;
    gs->catalogue = ListSongController::Catalogue();
    statics->SetActive(true);

    engine::GameObject* root = engine::ui::CreateUiObject("Canvas");
    // Everything under the canvas stays inactive until all references between list, screen and
    // dialogs are in place.
    root->SetActive(false);
    root->AddComponent<engine::ui::Canvas>();
    engine::Transform* t = root->transform();
    engine::GameObject* holder = engine::ui::CreateUiObject("Toasts", t);
    holder->AddComponent<ToastHolder>();
    toastHolder = holder;

    engine::GameObject* listObject = engine::ui::CreateUiObject("List", t);
    auto* rt = dynamic_cast<engine::RectTransform*>(listObject->transform());
    rt->SetSizeDelta({500, 4000});  // every row in view, so every row has a cell
    list = listObject->AddComponent<ListSongController>();
    list->scroller = listObject->AddComponent<engine::ui::RecyclingListView>();
    engine::GameObject* field = engine::ui::CreateUiObject("Search", t);
    list->searchInputField = field->AddComponent<engine::ui::InputField>();
    list->informText = engine::ui::CreateUiObject("Inform", t)->AddComponent<engine::ui::Text>();
    std::shared_ptr<IMenuAds> served = ads;
    // The template runs when a cell is made, not here. It captures this and reads screen at that
    // moment; screen is still null now but is set before the canvas is activated. The copied
    // shared pointer keeps the ads alive as long as the template.
    list->songCellTemplate = [this, served](engine::Transform* parent) {
      engine::GameObject* go = engine::ui::CreateUiObject("Cell", parent);
      auto* cell = go->AddComponent<SongUI>();
      cell->ads = served;
      cell->mainUI = screen;
      cell->songNameTxt =
          engine::ui::CreateUiObject("Name", go->transform())->AddComponent<engine::ui::Text>();
      cell->indexTxt =
          engine::ui::CreateUiObject("Index", go->transform())->AddComponent<engine::ui::Text>();
      cell->numAdsRemainText =
          engine::ui::CreateUiObject("Ads", go->transform())->AddComponent<engine::ui::Text>();
      cell->playButton = engine::ui::CreateUiObject("Play", go->transform());
      cell->unlockButton = engine::ui::CreateUiObject("Unlock", go->transform());
      engine::GameObject* swap = engine::ui::CreateUiObject("Swap", go->transform());
      cell->swapCharacterSelect = swap->AddComponent<SwapCharacterSelect>();
      cell->swapCharacterSelect->ads = served;
      return go;
    };
    list->noticeCellTemplate = [](engine::Transform* parent) {
      return engine::ui::CreateUiObject("Notice", parent);
    };
    // A cell that is not a SongUI is left alone, so the cast also guards against rows of another
    // kind.
    list->fillSongCell = [](engine::ui::RecyclingListCell& cell, const std::string& number,
                            const Song& song, int stars, int remaining, bool favourite,
                            bool unlocked, int needed) {
      if (auto* c = dynamic_cast<SongUI*>(&cell))
        c->SetInfo(number, song, stars, remaining, favourite, unlocked, needed);
    };

    screen = root->AddComponent<MainUI>();
    screen->ads = ads;
    screen->listSongController = list;
    engine::GameObject* resultObject = engine::ui::CreateUiObject("GameResult", t);
    result = resultObject->AddComponent<GameResult>();
    result->resultScreen = engine::ui::CreateUiObject("ResultScreen", resultObject->transform());
    result->revivalDialog = engine::ui::CreateUiObject("RevivalDialog", resultObject->transform());
    // Both panels start hidden, so a test that finds one shown knows the game-over path opened it.
    result->resultScreen->SetActive(false);
    result->revivalDialog->SetActive(false);
    screen->gameResult = result;
    engine::GameObject* unlockScreen = engine::ui::CreateUiObject("Unlock", t);
    screen->unlockSongUI = unlockScreen->AddComponent<SongUI>();
    screen->unlockSongUI->songNameTxt =
        engine::ui::CreateUiObject("Name", unlockScreen->transform())
            ->AddComponent<engine::ui::Text>();
    unlockScreen->SetActive(false);
    screen->unlockSongScreen = unlockScreen;
    screen->musicSettingText =
        engine::ui::CreateUiObject("Music", t)->AddComponent<engine::ui::Text>();
    screen->soundSettingText =
        engine::ui::CreateUiObject("Sound", t)->AddComponent<engine::ui::Text>();
    // Activating the root only after the wiring lets the components find all their references; the
    // step that follows gives them their first frame, so the list is filled when Build returns.
    root->SetActive(true);
    tw.Step();
  }

  // Reads the list's rows, not its cells, so the id of the notice row is included when there is
  // one.
  std::vector<std::string> ShownIds() const {
    std::vector<std::string> out;
    for (const Song& s : list->listSongs) out.push_back(s.id);
    return out;
  }
  // Collects the messages in child order, leaving out inactive toasts and those without a text
  // object.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> out;
    for (engine::GameObject* child : toastHolder->children())
      if (child->activeSelf())
        if (auto* toast = child->GetComponent<Toast>())
          if (toast->messageText) out.push_back(toast->messageText->text());
    return out;
  }
  // Looks a cell up by its row, which counts the notice row too: with only "tutorial" open, the
  // notice is row 1 and "gio" is row 2. Returns null for an id that is not listed or a row whose
  // cell is not a SongUI. The tall list from Build matters here, because a row out of view may
  // have no cell.
  SongUI* CellFor(const std::string& id) {
    for (int i = 0; i < static_cast<int>(list->listSongs.size()); ++i)
      if (list->listSongs[static_cast<std::size_t>(i)].id == id)
        return dynamic_cast<SongUI*>(list->scroller->GetCellViewAtDataIndex(i));
    return nullptr;
  }

  // Declared first and therefore destroyed last, after the shared data and ads below it.
  vktest::TestWorld tw;
  std::shared_ptr<SongData> data;
  std::shared_ptr<ScriptedAds> ads;
  // These raw pointers are null until Build fills them, so they must not be used straight after
  // SetUp.
  GameStatic* gs = nullptr;
  ListSongController* list = nullptr;
  MainUI* screen = nullptr;
  GameResult* result = nullptr;
  engine::GameObject* toastHolder = nullptr;
  int tweenHook_ = 0, inputHook_ = 0;
};

}  // namespace songlist
