/*
 * Exercises the free-play list and its screen through the calls a player's taps would make, then
 * checks rows, toasts, stored preferences and the current round. Most tests start from the built
 * scene with six songs, set progress directly in the preferences and reload the list so that its
 * rows show it. Ads stay pending until a test answers them, which lets it change things in
 * between. Game-over decisions run as a table of cases. A separate suite at the end needs no
 * screen and compares song data rebuilt from the charts with the shipped data.
 */
#include <gtest/gtest.h>

#include "SongListFixture.h"
#include "engine/core/Paths.h"
#include "engine/platform/Analytics.h"

using songlist::SongListFixture;
using Ids = std::vector<std::string>;

namespace {

class SongListTest : public SongListFixture {
 protected:
  void SetUp() override {
    SongListFixture::SetUp();
    Build();
  }
  // Writes only the stored status. Rows change after loadListSong, and the number of open songs
  // after countTotalNumberSongUnlock, so tests that depend on either call it next.
  void Unlock(const Ids& ids) {
    for (const auto& id : ids) GameStatic::setSongStatus(id, 1);
  }
};

TEST_F(SongListTest, ChoosingTheShownTabAgainDoesNotReloadTheList) {
  EXPECT_EQ(screen->currentTab, ListSongController::ALL_SONGS);
  EXPECT_EQ(list->listSongs.size(), 6u + 1u) << "six songs and the notice row";
  list->listSongs.clear();  // a reload would fill it again
  screen->selectListSong(ListSongController::ALL_SONGS);
  EXPECT_TRUE(list->listSongs.empty());
  GameStatic::setFavoriteSong("mua", 1);
  screen->selectListSong(ListSongController::FAVOURITE_SONGS);
  EXPECT_EQ(ShownIds(), Ids{"mua"});
  // An empty tab says why it is empty: no favourites; no online songs without a backend.
  list->emptyTabText = engine::ui::CreateUiObject("Empty")->AddComponent<engine::ui::Text>();
  list->emptyTabTexts = {{ListSongController::FAVOURITE_SONGS, "none liked"},
                         {ListSongController::YOUTUBE_SONGS, "none online"}};
  GameStatic::setFavoriteSong("mua", 0);
  // The detour through another tab is needed: choosing the favourites tab while it is already
  // shown would not reload it, and the removed favourite would still be listed.
  screen->selectListSong(ListSongController::ALL_SONGS);
  screen->selectListSong(ListSongController::FAVOURITE_SONGS);
  EXPECT_TRUE(list->listSongs.empty());
  EXPECT_TRUE(list->emptyTabText->gameObject()->activeSelf());
  EXPECT_EQ(list->emptyTabText->text(), "none liked");
  screen->selectListSong(ListSongController::YOUTUBE_SONGS);
  EXPECT_TRUE(list->listSongs.empty());
  EXPECT_TRUE(list->emptyTabText->gameObject()->activeSelf());
  // Without a backend this fixed message is shown in place of the "none online" configured above.
  EXPECT_EQ(list->emptyTabText->text(), "Chưa kết nối máy chủ bài hát online.");
  screen->selectListSong(ListSongController::NEWS_SONGS);
  EXPECT_FALSE(list->emptyTabText->gameObject()->activeSelf());
  EXPECT_EQ(list->currentTab, ListSongController::NEWS_SONGS);
  screen->selectListSong(ListSongController::ALL_SONGS);
  EXPECT_EQ(list->listSongs.size(), 7u);
}

TEST_F(SongListTest, SearchFoldsDiacriticsAndNarrowsFromTheLastSearch) {
  // The steps share one list and must run in this order, because each search may narrow the one
  // before. "MƯA TR" folds to "mua tr", which contains the earlier "mua", so only "gio" and "mua"
  // are looked at and just "Mưa Trên Phố" matches. "pho" does not contain "mua tr", so the search
  // starts over and also finds "Đường Phố Vắng".
  struct Step {
    const char* typed;
    Ids expected;
    const char* why;
  } steps[] = {
      {"mua", {"gio", "mua"}, "Mùa and Mưa both fold to mua"},
      {"MƯA TR", {"mua"}, "case and diacritics ignored, narrowed"},
      {"pho", {"mua", "tung"}, "not contained in the last text: the whole list again"},
      {"anh", {"an", "mua", "tung"}, "names first, then singers not yet listed"},
      {"s\xc3\xb3n", {"song"}, "the query's own diacritics go too"},
      {"zz", {}, "nothing found"},
  };
  for (const auto& s : steps) {
    list->searchInputField->SetText(s.typed);
    list->searchSong();
    EXPECT_EQ(ShownIds(), s.expected) << s.typed << ": " << s.why;
  }
  EXPECT_TRUE(list->informText->gameObject()->activeSelf()) << "an empty result says so";
  // Emptying the field is enough on its own; no call to searchSong is needed to get the tab back.
  list->searchInputField->SetText("");
  EXPECT_EQ(list->listSongs.size(), 7u) << "emptying the field shows the tab again";
  EXPECT_FALSE(list->informText->gameObject()->activeSelf());
  EXPECT_EQ(list->currentTab, ListSongController::ALL_SONGS);
}

TEST_F(SongListTest, ALongerQueryLooksOnlyAmongTheLastResults) {
  // The last search ("mu") left one row; a query that contains its text looks only there.
  list->lastSearchText = "mu";
  // Positions count from zero, so 2 is "mua". This set is narrower than a real search for "mu"
  // would give, which is what makes the narrowing visible: "gio" also matches "mua" but is not in
  // it.
  list->listSongsSearched = {2};  // the third shipped song
  list->searchInputField->SetText("mua");
  list->searchSong();
  EXPECT_EQ(ShownIds(), Ids{"mua"}) << "Gió Mùa Xuân was not among the last results";
  // "gio" does not contain the last text "mua", so the stored results are not used.
  list->searchInputField->SetText("gio");
  list->searchSong();
  EXPECT_EQ(ShownIds(), Ids{"gio"}) << "another text: the whole list";
  list->listSongsSearched = {};
  list->onToggleSearchBySinger();  // the next search starts from the whole list
  list->searchInputField->SetText("mua tr");
  list->searchSong();
  EXPECT_EQ(ShownIds(), Ids{"mua"});
}

TEST_F(SongListTest, EditingTheFieldAloneDoesNotSearch) {
  list->searchInputField->SetText("mua");
  EXPECT_EQ(list->listSongs.size(), 7u);
  list->searchSong();
  // The extra parentheses keep the comma inside the braces from being read as a separator between
  // macro arguments.
  EXPECT_EQ(ShownIds(), (Ids{"gio", "mua"}));
}

TEST_F(SongListTest, NoticeRowStandsBeforeTheFirstSongThatCanBeUnlocked) {
  // Lists which songs are open, the stars stored for them and the row where the notice is
  // expected. In the third case "tutorial" and "gio" are open and "gio" has three stars, so the
  // notice passes over "mua" at position 2 and stands at 3, before "tung".
  struct Case {
    const char* what;
    Ids unlocked;
    std::vector<std::pair<std::string, int>> stars;
    int noticeAt;
  } cases[] = {
      {"only the first song open", {"tutorial"}, {}, 1},
      {"first three open", {"tutorial", "gio", "mua"}, {}, 3},
      {"the song before has three stars", {"tutorial", "gio"}, {{"gio", 3}}, 3},
      {"everything open", {"tutorial", "gio", "mua", "tung", "song", "an"}, {}, 9999},
  };
  for (const auto& c : cases) {
    // Clears the unlocks and stars of the previous case, which would otherwise add up.
    engine::PlayerPrefs::DeleteAll();
    Unlock(c.unlocked);
    for (const auto& [id, n] : c.stars) GameStatic::saveHighScoreStar(id, n);
    list->loadListSong(ListSongController::ALL_SONGS, false);
    EXPECT_EQ(list->noticeIndex, c.noticeAt) << c.what;
    // Songs are numbered from 1 and the notice row takes no number.
    for (std::size_t i = 0; i < list->listSongs.size(); ++i) {
      // With everything open the expected index is 9999, which no row reaches, so that case is
      // covered by the noticeIndex check alone.
      if (static_cast<int>(i) == c.noticeAt) {
        EXPECT_EQ(list->listSongs[i].id, ListSongController::kNoticeId) << c.what;
        EXPECT_EQ(list->GetCellViewSize(*list->scroller, static_cast<int>(i)), 120) << c.what;
      }
    }
  }
  engine::PlayerPrefs::DeleteAll();
  Unlock({"tutorial"});
  list->loadListSong(ListSongController::ALL_SONGS, false);
  // The rows are now "tutorial", the notice and "gio", so "gio" sits in row 2 counted from zero
  // and still carries the number 2 counted from one.
  ASSERT_NE(CellFor("gio"), nullptr);
  EXPECT_EQ(CellFor("tutorial")->indexTxt->text(), "1");
  EXPECT_EQ(CellFor("gio")->indexTxt->text(), "2") << "the notice row takes no number";
  // The first locked song at position 0 gets no notice row before it.
  engine::PlayerPrefs::DeleteAll();
  list->loadListSong(ListSongController::ALL_SONGS, false);
  EXPECT_NE(list->listSongs.front().id, ListSongController::kNoticeId);
}

TEST_F(SongListTest, FavouriteToggleIsStoredAndSaysSo) {
  SongUI* cell = CellFor("tutorial");
  ASSERT_NE(cell, nullptr);
  cell->toggleLikeSong();
  EXPECT_TRUE(GameStatic::isFavoriteSong("tutorial"));
  cell->toggleLikeSong();
  EXPECT_FALSE(GameStatic::isFavoriteSong("tutorial"));
  // No frame runs between the two taps, so both toasts are still there, the older one first.
  EXPECT_EQ(Toasts(), (Ids{SongUI::kAddedToFavourites, SongUI::kRemovedFromFavourites}));
}

TEST_F(SongListTest, AdUnlockCountsDownAndUnlocksTheTappedSong) {
  // With two songs open a locked song needs three ads; one already watched.
  Unlock({"tutorial", "gio"});
  // Must follow Unlock, which does not update the count of open songs that the price in ads
  // depends on.
  GameStatic::countTotalNumberSongUnlock();
  GameStatic::setNumberAdsOfSong("mua", 1);
  list->loadListSong(ListSongController::ALL_SONGS, false);
  SongUI* cell = CellFor("mua");
  ASSERT_NE(cell, nullptr);
  // Three needed less one watched leaves "x2"; the next ad leaves "x1" and the one after that
  // unlocks the song.
  EXPECT_EQ(cell->numAdsRemainText->text(), "x2");
  EXPECT_FALSE(cell->playButton->activeSelf());
  // Only files the request. Nothing is counted until WatchLast reports success, which is the gap
  // the second half of this test uses.
  cell->viewAdsToUnlock();
  ads->WatchLast();
  EXPECT_EQ(GameStatic::getNumberAdsOfSong("mua"), 2);
  EXPECT_EQ(cell->numAdsRemainText->text(), "x1");
  EXPECT_FALSE(GameStatic::isSongUnlock("mua"));
  ASSERT_NE(ListSongController::CurrentFreePlayRound(), nullptr) << "each ad plays the song";
  EXPECT_EQ(ListSongController::CurrentFreePlayRound()->songId, "mua");

  // The player taps again; before the video ends, the cell shows another row.
  SongUI* again = CellFor("tung");
  ASSERT_NE(again, nullptr);
  cell = CellFor("mua");
  cell->viewAdsToUnlock();
  // Imitates recycling while the video is pending: the cell that asked for "mua" now shows "tung",
  // with three ads needed and three remaining. The reward must therefore follow the song
  // remembered at the tap, not the one the cell shows when the callback arrives.
  cell->SetInfo("9", data->listSong[3], 0, 3, false, false, 3);
  ads->WatchLast();
  EXPECT_TRUE(GameStatic::isSongUnlock("mua")) << "the reward went to the tapped song";
  EXPECT_EQ(GameStatic::getNumberAdsOfSong("tung"), 0);
  EXPECT_EQ(cell->numAdsRemainText->text(), "x3") << "the recycled cell kept its own row";
  const Ids shown = Toasts();
  // Looks for the message anywhere among the toasts, since other toasts may be shown beside it.
  EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(SongUI::kUnlockSuccess)),
            shown.end());
}

TEST_F(SongListTest, ALockedSongNeverShowsFewerThanOneAd) {
  // Three ads are needed with two songs open, so the label is three less the number watched, but
  // at least one: 2 watched gives 1, 3 would give 0 and 7 would give -4, and all three show "x1".
  struct Case {
    int watched;
    const char* shown;
  } cases[] = {{0, "x3"}, {2, "x1"}, {3, "x1"}, {7, "x1"}};
  Unlock({"tutorial", "gio"});
  GameStatic::countTotalNumberSongUnlock();
  for (const auto& c : cases) {
    GameStatic::setNumberAdsOfSong("tung", c.watched);
    // Keeps the song locked whatever the stored ad count says, so the row still shows a price.
    GameStatic::setSongStatus("tung", 0);
    list->loadListSong(ListSongController::ALL_SONGS, false);
    SongUI* cell = CellFor("tung");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->numAdsRemainText->text(), c.shown) << c.watched << " watched";
  }
  // Already enough watched: the next ad unlocks it.
  SongUI* cell = CellFor("tung");
  cell->viewAdsToUnlock();
  ads->WatchLast();
  EXPECT_TRUE(GameStatic::isSongUnlock("tung"));
}

TEST_F(SongListTest, ASecondPressOfPlayStartsNothingMore) {
  Unlock({"gio"});
  list->loadListSong(ListSongController::ALL_SONGS, false);
  engine::PlayerPrefs::SetInt("number_time_play_game", 5);  // old enough for an interstitial
  SongUI* cell = CellFor("gio");
  ASSERT_NE(cell, nullptr);
  cell->Play();
  cell->Play();
  // Time runs on before the count is checked, so an interstitial or start queued by the second
  // press would show up too.
  tw.RunFor(1.5);
  EXPECT_EQ(ads->interstitials, 1);
  EXPECT_EQ(LevelController::ins->gameMode, GameMode::FreePlay);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, "gio");
}

TEST_F(SongListTest, ASongNobodyKnowsIsRefusedAndTheCellSaysSo) {
  Unlock({"gio"});
  list->loadListSong(ListSongController::ALL_SONGS, false);
  // Starts a known song first, so there is a current song that the refused start could wrongly
  // replace.
  ASSERT_TRUE(LevelController::ins->StartGame(GameMode::FreePlay, "gio", false));
  engine::PlayerPrefs::SetInt("number_time_play_game", 5);  // old enough for an interstitial
  // Has to exist before the start is tried, or the logged line would be missed.
  vktest::LogCapture log;
  // "ghost" is not in the catalogue. StartSong is called without a cell and reports the refusal
  // both by returning false and by a toast.
  EXPECT_FALSE(SongUI::StartSong(songlist::MakeSong("ghost", "Ai Đó", "Không Ai"),
                                 DifficultMode::normal, false, ads));
  tw.RunFor(1.5);
  EXPECT_TRUE(log.Contains("Can not find level id ghost"));
  EXPECT_EQ(Toasts(), std::vector<std::string>{SongUI::kUnknownSong});
  // Nothing started: no round, no interstitial on the way, the earlier song still current.
  EXPECT_EQ(ListSongController::CurrentFreePlayRound(), nullptr);
  EXPECT_EQ(ads->interstitials, 0);
  EXPECT_EQ(LevelController::ins->GetCurrentSong()->id, "gio");
}

TEST_F(SongListTest, SecondCharacterUnlockedByAWatchedAdAndSwappedInPlay) {
  Unlock({"gio"});
  list->loadListSong(ListSongController::ALL_SONGS, false);
  SongUI* cell = CellFor("gio");
  ASSERT_NE(cell, nullptr);
  SwapCharacterSelect* swap = cell->swapCharacterSelect.get();
  // On a locked character this asks for a rewarded ad and leaves the selection as it was.
  swap->SelectChar2();
  EXPECT_FALSE(swap->isSwapCharacter) << "locked until the video is watched";
  ASSERT_EQ(ads->rewarded.size(), 1u);
  // Ends the video by its skip callback. WatchLast would report success, so the request is
  // answered and cleared by hand, leaving the list empty for the second try.
  ads->rewarded.back().skip();
  ads->rewarded.clear();
  EXPECT_FALSE(swap->isSwapCharacter);
  EXPECT_EQ(Toasts().back(), SwapCharacterSelect::kSkippedText);
  swap->SelectChar2();
  ads->WatchLast();
  // The key ends in the song id, so the second character is unlocked for this song only.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUnlockChar2gio", 0), 1);
  EXPECT_TRUE(swap->isSwapCharacter);
  cell->Play();
  EXPECT_TRUE(LevelController::Session()->isSwapCharacter()) << "the session plays as the second";
  // The choice is not kept: shown again, the cell starts on the first character.
  swap->Init(cell->song);
  EXPECT_FALSE(swap->isSwapCharacter);
  // Open from the start for the warm-up songs.
  Song tutorial = data->listSong[0];
  swap->Init(tutorial);
  // No ad is answered between this call and the check, so the selection has to take effect at
  // once.
  swap->SelectChar2();
  EXPECT_TRUE(swap->isSwapCharacter);
}

TEST_F(SongListTest, ReloadGoesBackToTheFirstRowShownBefore) {
  // With every song open there is no notice row, so data index 2 is simply the third song.
  Unlock({"tutorial", "gio", "mua", "tung", "song", "an"});
  // Shrinks the view from 4000 to 600; at the full height all rows fit and there would be nothing
  // to scroll.
  dynamic_cast<engine::RectTransform*>(list->transform())->SetSizeDelta({500, 600});
  list->loadListSong(ListSongController::ALL_SONGS, false);
  list->scroller->JumpToDataIndex(2);
  ASSERT_EQ(list->scroller->StartDataIndex(), 2);
  // Hiding the list is what stores its first visible row; the reload after it is shown again reads
  // that value back.
  list->gameObject()->SetActive(false);
  EXPECT_EQ(ListSongController::savedFirstRow(), 2);
  list->gameObject()->SetActive(true);
  list->reloadData();
  EXPECT_EQ(list->scroller->StartDataIndex(), 2) << "the same row, not the one below it";
}

// One finished round: storedStars is the best result before it and stars the result now. The
// revivals value goes into numberRevival, which counts those already used, so 0 still brings the
// offer and 5 does not.
struct GameOverCase {
  const char* what;
  bool online;
  int storedStars;
  int stars;
  int revivals;
  bool unlocks;
  bool revivalOffer;
};

// Inherits the built scene, and each case gets a fresh one, so unlocks and scores do not pass from
// case to case.
class GameOverTest : public SongListTest, public ::testing::WithParamInterface<GameOverCase> {};

// The order in the name matters because the unlock depends on reaching three stars for the first
// time. If the stars were saved first, a stored 0 would already have become 3, and the round would
// look like the "stars reached before" case, which unlocks nothing.
TEST_P(GameOverTest, DecidesUnlockAndRevivalBeforeSavingTheStars) {
  const GameOverCase& c = GetParam();
  Unlock({"tutorial", "gio"});
  GameStatic::countTotalNumberSongUnlock();
  data->listSong[1].IsOnline = c.online;  // the catalogue shares the record
  GameStatic::saveHighScoreStar("gio", c.storedStars);
  gs->numberRevival = c.revivals;
  screen->showGameOver("Gió Mùa Xuân", 1234, c.stars, "gio", 15);
  EXPECT_EQ(GameStatic::getHighScore("gio"), 1234) << "saved in every case";
  // The stored stars never go down: a stored 0 with 2 new gives 2, and a stored 3 with 3 new stays
  // 3.
  EXPECT_EQ(GameStatic::getHighScoreStar("gio"), std::max(c.stars, c.storedStars));
  EXPECT_EQ(!screen->unlockSongID.empty(), c.unlocks);
  EXPECT_EQ(result->isShowRevivalDialog(), c.revivalOffer);
  // Exactly one of the two panels is up; the result waits while a revival is on offer.
  EXPECT_EQ(result->isShowGameResult(), !c.revivalOffer);
  if (c.unlocks) {
    EXPECT_TRUE(GameStatic::isSongUnlock(screen->unlockSongID));
  }
}

// Each later case differs from the first in one field only, so a failure points to the rule behind
// that field. The last one shows that an unlock and a revival offer can come from the same round.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameOverTest,
    ::testing::Values(GameOverCase{"three stars, first time", false, 0, 3, 5, true, false},
                      GameOverCase{"online song", true, 0, 3, 5, false, false},
                      GameOverCase{"stars reached before", false, 3, 3, 5, false, false},
                      GameOverCase{"too few stars", false, 0, 2, 5, false, false},
                      GameOverCase{"revivals left", false, 0, 3, 0, true, true}));

TEST_F(SongListTest, GameOverWithEverySongOpenUnlocksNothing) {
  Unlock({"tutorial", "gio", "mua", "tung", "song", "an"});
  GameStatic::countTotalNumberSongUnlock();
  // Uses up the revivals, so the result is shown directly and no offer stands in the way.
  gs->numberRevival = GameConstants::maxRevivals;
  screen->showGameOver("Gió Mùa Xuân", 10, 3, "gio", 10);
  EXPECT_TRUE(screen->unlockSongID.empty());
  EXPECT_TRUE(screen->unlockSongList.empty());
  EXPECT_TRUE(result->isShowGameResult());
}

TEST_F(SongListTest, UnlockQueueShowsOneSongAtATime) {
  // The song in unlockSongID is shown first; the list holds those still waiting.
  screen->unlockSongID = "mua";
  screen->unlockSongList = {"tung", "missing", "song"};
  screen->checkAndShowUnlockSong();
  ASSERT_TRUE(screen->unlockSongScreen->activeSelf());
  EXPECT_EQ(screen->unlockSongUI->songID, "mua");
  // Closing the screen takes the next id from the front of the queue and opens the screen again
  // for it.
  screen->hideUnlockSongScreen();
  EXPECT_TRUE(screen->unlockSongScreen->activeSelf());
  EXPECT_EQ(screen->unlockSongUI->songID, "tung");
  EXPECT_EQ(screen->unlockSongList, (Ids{"missing", "song"}));
  // The unknown id is taken off the queue even though it shows nothing, so "song" is still waiting
  // and the next call can reach it.
  screen->hideUnlockSongScreen();
  EXPECT_FALSE(screen->unlockSongScreen->activeSelf()) << "an unknown id shows nothing";
  screen->checkAndShowUnlockSong();
  EXPECT_EQ(screen->unlockSongUI->songID, "song");
  EXPECT_TRUE(screen->unlockSongList.empty());
  // The scale-up plays each time.
  EXPECT_FLOAT_EQ(screen->unlockSongScreen->transform()->localScale().x, 0);
  // The screen starts at scale 0 each time it opens, and 0.6 seconds of world time is enough for
  // it to reach full size.
  tw.RunFor(0.6);
  EXPECT_FLOAT_EQ(screen->unlockSongScreen->transform()->localScale().x, 1);
  // A missing song to play only logs; the screen stays.
  screen->unlockSongID = "missing";
  vktest::LogCapture log;
  screen->playUnlockSong();
  EXPECT_TRUE(log.Contains("Song :: missing undefined!!!"));
  EXPECT_TRUE(screen->unlockSongScreen->activeSelf());
}

TEST_F(SongListTest, ContinueIsOfferedOnlyWithASavedGame) {
  struct Case {
    const char* saved;
    bool shown;
  } cases[] = {{"", false}, {"{\"song\":\"gio\"}", true}};
  for (const auto& c : cases) {
    GameStatic::saveGameData(c.saved);
    engine::GameObject* button = engine::GameObject::Create("Continue");
    // The button starts in the opposite state to the expected one, so the check passes only if the
    // new screen really set it.
    button->SetActive(!c.shown);
    engine::GameObject* host = engine::GameObject::Create("Screen");
    // The host is inactive until its button is assigned, so the screen finds it when it starts.
    host->SetActive(false);
    auto* other = host->AddComponent<MainUI>();
    other->continueButton = button;
    host->SetActive(true);
    tw.Step();
    EXPECT_EQ(button->activeSelf(), c.shown) << c.saved;
    // Removes this extra screen before the next case creates another.
    engine::Object::DestroyImmediate(host);
  }
}

TEST_F(SongListTest, TogglesNameWhatTheySwitch) {
  // SetUp emptied the preferences and both settings start on, so the first toggle switches each
  // one off.
  screen->toggleMusicSetting();
  screen->toggleSoundSetting();
  EXPECT_EQ(screen->musicSettingText->text(), "Music: Off");
  EXPECT_EQ(screen->soundSettingText->text(), "Sound: Off");
  EXPECT_FALSE(GameStatic::isSoundEnale());
  screen->toggleSoundSetting();
  EXPECT_EQ(screen->soundSettingText->text(), "Sound: On");
}

TEST_F(SongListTest, AnErrorReturnsToTheMenuEvenWithoutAToast) {
  screen->mainMenu = engine::GameObject::Create("Menu");
  screen->mainMenu->SetActive(false);
  // Takes the toast holder away and clears its static instance, so no toast can be shown. The
  // plain object put in its place keeps toastHolder pointing at something that exists.
  engine::Object::DestroyImmediate(toastHolder);
  toastHolder = engine::GameObject::Create("Toasts");
  ToastHolder::Instance = {};
  screen->HandleGameErrorHappened();
  // The menu does not have to appear at once, so time is run on before the check.
  tw.RunFor(3);
  EXPECT_TRUE(screen->mainMenu->activeSelf());
}

TEST_F(SongListTest, UnlockingEverySongShowsTheAllSongsTab) {
  // Starts from another tab, so the switch to all songs can be seen.
  screen->selectListSong(ListSongController::NEWS_SONGS);
  list->unlockAllSong();
  EXPECT_EQ(list->currentTab, ListSongController::ALL_SONGS);
  // The list and the screen each keep their own current tab. They must agree, or choosing a tab
  // later could be taken for choosing the one already shown.
  EXPECT_EQ(screen->currentTab, ListSongController::ALL_SONGS);
  EXPECT_EQ(list->noticeIndex, ListSongController::kNoNotice);
}

}  // namespace

namespace {

// Reads the real content from the build directory, unlike the tests above with their six made-up
// songs. It builds no screen, so only the preferences and the static catalogue need setting up and
// clearing.
class SongListContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
    ListSongController::ResetCatalogue();
    ASSERT_TRUE(engine::PlayerPrefs::Open(tw.dataDir()));
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    ListSongController::ResetCatalogue();
  }
  vktest::TestWorld tw;
};

TEST_F(SongListContentTest, SongDataRebuiltFromTheChartsMatchesTheShippedOne) {
  const SongData shipped = SongData::LoadFromContent();
  // The catalogue gets its own copy of the shipped data, so changing rebuilt below cannot alter
  // the records it is compared with.
  ListSongController::StartCatalogue(std::make_shared<SongData>(shipped));
  // Some charts carry no names: the record's own stay.
  SongData rebuilt = shipped;
  // Adds a blank song that must be gone afterwards. If the update only appended to the list, the
  // size check below would fail.
  rebuilt.listSong.push_back(Song());  // emptied first
  ListSongController::UpdateNewSongData(rebuilt);
  ASSERT_EQ(rebuilt.listSong.size(), ListSongController::listSongIds().size());
  for (const Song& song : rebuilt.listSong) {
    // Fetches the record by id, so the comparison does not depend on the order of the rebuilt
    // list. An id the catalogue does not know ends the test before the pointer is used.
    auto original = ListSongController::getSongByID(song.id);
    ASSERT_TRUE(original) << song.id;
    EXPECT_EQ(song.songName, original->songName) << song.id;
    EXPECT_EQ(song.singer, original->singer) << song.id;
    EXPECT_FALSE(song.unlock);
    EXPECT_FALSE(song.IsOnline);
  }
}

}  // namespace
