// The free-play song list: rows for a tab, the search, the notice row, the slider kept in
// step with the list and the scroll position kept while the screen is away.
#include <algorithm>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/CommandTable.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Unicode.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/OnlineServices.h"
#include "game/catalogue/SongUI.h"
#include "game/core/GameConstants.h"
#include "game/core/GameStatic.h"
#include "game/core/TextFolding.h"
#include "game/ui/Toast.h"

namespace {

// An unset reference is skipped, so a screen built without these objects still works.
void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// Without a toast manager the message is dropped.
void ShowToast(const std::string& message) {
  if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(message);
}

// Folded names are nearly always plain ASCII; only the rest goes through the case tables.
std::string Lower(std::string_view s) {
  // A single byte outside ASCII sends the whole string through the case tables, because a UTF-8
  // letter cannot be lowered byte by byte.
  for (unsigned char c : s)
    if (c >= 0x80) return engine::text::ToLower(s);
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text`, lower-cased, contains `query` (already lower-case); plain ASCII text, as
// folded names nearly always are, is compared in place without a copy.
bool ContainsLowered(std::string_view text, std::string_view query) {
  // An empty query matches every text.
  if (query.empty()) return true;
  if (!IsAscii(text)) return Lower(text).find(query) != std::string::npos;
  if (query.size() > text.size()) return false;
  // Tries each start where the query still fits: "lo" in "Hello" is tried at 0 to 3 and found at
  // 3.
  for (std::size_t i = 0; i + query.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < query.size() && LowerAscii(text[i + k]) == query[k]) ++k;
    if (k == query.size()) return true;
  }
  return false;
}

Song NoticeRecord() {
  return Song(ListSongController::kNoticeId, "", "", "", false, false, true, true);
}

}  // namespace

void ListSongController::TakeCatalogue() {
  // Building the merged list clears the flag the list shows its toast for: keep it for now.
  if (engine::PlayerPrefs::GetInt("recent_add_new_songs", 0) == 1) newSongsPending_ = true;
  listSongsFromData2();
  // Not redundant: StartCatalogue has just put the shipped order back, and a cached merge is
  // returned without being offered again.
  OfferMergedList();
}

// The catalogue is taken before the first load so that the rows come from the merged list, and the
// listeners are added before it so that they see its changes. Each listener holds a Ref and tests
// it, since it may be called after this component is gone.
void ListSongController::Start() {
  // The list offers the merged list: the server's order, its songs and the shipped ones.
  StartCatalogue(songData);
  TakeCatalogue();
  engine::Ref<ListSongController> self(this);
  // A catalogue still on its way is shown once it is stored; the list's listeners (the song
  // bar) hear of it too.
  if (OnlineServices::catalogueState() == OnlineServices::CatalogueState::Fetching)
    OnlineServices::WhenCatalogueSettled([self] {
      if (!self) return;
      self->TakeCatalogue();
      self->reload();
    });
  if (auto* list = scroller.get())
    list->scrolled.Add([self](engine::Vec2 n, float) {
      if (self) self->OnScrolled(n);
    });
  if (auto* slider = verticalSlider.get())
    slider->onValueChanged.Add([self](float v) {
      if (self) self->OnSliderMoved(v);
    });
  if (auto* field = searchInputField.get())
    field->onValueChanged.Add([self](const std::string& v) {
      if (self) self->searchSongValueChange(v);
    });
  // Return in the box searches, as the search button does.
  if (auto* field = searchInputField.get())
    field->onEndEdit.Add([self](const std::string&) {
      // An edit that ends in any other way than by Return starts no search.
      if (self && engine::Input::GetKeyDown(engine::KeyCode::Return)) self->searchSong();
    });
  onReload.Add([self] {
    if (self) self->reloadData();
  });
  engine::CommandTable::Instance().RegisterInt("pr", "Play the song of a list row", "TapPlayOnRow",
                                               "ListSongController", &TapPlayOnRow);
  // Logs the built-in ids in random order, quoted and ten to a line. A copy is shuffled, so the
  // catalogue's order stays.
  if (GameConstants::isTestMode) {
    std::vector<std::string> ids = listSongIds();
    std::shuffle(ids.begin(), ids.end(), std::mt19937(std::random_device{}()));
    std::string line;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      line += "\"" + ids[i] + "\",";
      if ((i + 1) % 10 == 0) line += "\n";
    }
    engine::Log::Info(line);
  }
  // While no tab has been chosen, currentTab is 0 and this loads no rows.
  reloadData();
}

// Keeps the first visible row for reloadData, which goes back to it when the list is shown again.
void ListSongController::OnDisable() {
  if (auto* list = scroller.get()) setSavedFirstRow(std::max(0, list->StartDataIndex()));
}

// The list and the slider each move the other. `syncing_` marks a move made from here, so the
// answering event returns at once instead of going round in a loop.
void ListSongController::OnScrolled(engine::Vec2 normalized) {
  if (syncing_) return;
  if (auto* slider = verticalSlider.get()) {
    syncing_ = true;
    // A list that fits its view stands at its top.
    auto* list = scroller.get();
    slider->SetValue(list && list->ScrollSize() <= 0 ? 1.0f : normalized.y);
    syncing_ = false;
  }
}

void ListSongController::OnSliderMoved(float value) {
  if (syncing_) return;
  auto* list = scroller.get();
  if (!list || !list->scrollRect()) return;
  syncing_ = true;
  list->scrollRect()->SetVerticalNormalizedPosition(value);
  syncing_ = false;
}

// Refills listSongs for the tab, then updates the empty-tab text, tells the tab listeners and
// reloads the view. A search leaves currentTab as it was, so the tab behind it is still known when
// the search is cleared.
void ListSongController::loadListSong(int tab, bool scrollToLock) {
  const std::string fieldText = searchInputField ? searchInputField->text() : std::string();
  // An empty search means the tab behind it: this is how clearing the field brings that tab's rows
  // back.
  if (tab == SEARCH_SONGS && fieldText.empty()) tab = currentTab;
  SetActive(buttonOrderSong2, false);
  if (informText) informText->gameObject()->SetActive(false);
  listSongs.clear();
  // Reset along with the rows, as row sizes and numbers are worked out from it.
  noticeIndex = kNoNotice;
  const int tabBefore = currentTab;
  int scrollTarget = 0;
  switch (tab) {
    case ALL_SONGS: {
      currentTab = ALL_SONGS;
      const auto& songs = playableSongs();
      for (std::size_t i = 0; i < songs.size(); ++i) {
        const Song& song = songs[i];
        // A free online song plays as it is: nothing stands to unlock there.
        const bool open = (song.IsOnline && song.costAds == 0) || GameStatic::isSongUnlock(song.id);
        // At most one notice, before the first song after the top one that is locked, still needs
        // an ad and, like the song before it, has fewer stars than the next unlock takes. If that
        // is song 2, the rows are song 0, song 1, notice, song 2 and noticeIndex is 2.
        if (i >= 1 && noticeIndex == kNoNotice && !open &&
            GameConstants::defaultAdsToUnlock - GameStatic::getNumberAdsOfSong(song.id) >= 1 &&
            GameStatic::getHighScoreStar(song.id) < GameConstants::starsToUnlockNext &&
            GameStatic::getHighScoreStar(songs[i - 1].id) < GameConstants::starsToUnlockNext) {
          noticeIndex = static_cast<int>(listSongs.size());
          listSongs.push_back(NoticeRecord());
        }
        listSongs.push_back(song);
      }
      // A position among the songs, used below only when the caller asks to scroll to the lock.
      scrollTarget = GameStatic::ins ? GameStatic::ins->getFirstSongLock() : getFirstSongLock();
      break;
    }
    case FAVOURITE_SONGS:
      currentTab = FAVOURITE_SONGS;
      for (const Song& song : playableSongs()) {
        if (!GameStatic::isFavoriteSong(song.id)) continue;
        // A song offered twice under one id gets a single row.
        const bool seen = std::any_of(listSongs.begin(), listSongs.end(),
                                      [&](const Song& s) { return s.id == song.id; });
        if (!seen) listSongs.push_back(song);
      }
      break;
    case SEARCH_SONGS:
      // The search yields positions in the shipped list, so they must be read from that list and
      // not from the offered one.
      for (std::size_t i : Search(fieldText)) listSongs.push_back(listSongsFromData()[i]);
      if (listSongs.empty()) {
        if (informText) informText->gameObject()->SetActive(true);
        SetActive(buttonOrderSong2, true);
      }
      break;
    case YOUTUBE_SONGS:
      // Said when the player opens the tab, not again when the catalogue reloads it.
      if (currentTab != YOUTUBE_SONGS) ShowToast(kOnlineTabToast);
      // Set only after the toast test above, which would otherwise find the tab already open every
      // time.
      currentTab = YOUTUBE_SONGS;
      listSongs = onlineSongs();
      break;
    case NEWS_SONGS:
      currentTab = NEWS_SONGS;
      // Looked up like every id: the shipped songs first, then those known only online.
      for (const auto& id : newSongIds())
        if (auto song = getSongByID(id)) listSongs.push_back(*song);
      break;
    default:
      break;
  }
  if (emptyTabText) {
    // Shown only for an empty tab that has a text of its own; a search without hits uses
    // informText instead.
    auto text = emptyTabTexts.find(currentTab);
    const bool empty = tab != SEARCH_SONGS && listSongs.empty() && text != emptyTabTexts.end();
    if (empty)
      emptyTabText->SetText(currentTab == YOUTUBE_SONGS ? OnlineTabText(text->second)
                                                        : text->second);
    emptyTabText->gameObject()->SetActive(empty);
  }
  {
    std::string ids;
    for (const Song& song : listSongs)
      if (song.id != kNoticeId) ids += (ids.empty() ? "" : ", ") + song.id;
    engine::Log::Info("List tab " + std::to_string(currentTab) + ": " + ids);
  }
  // Compared with the tab at entry, so reloading the same tab or searching raises nothing.
  if (currentTab != tabBefore) {
    setLastShownTab(currentTab);
    onTabChanged.Invoke(currentTab);
  }

  auto* list = scroller.get();
  // The rows and the tab are already set for other users of this component. The mark for new songs
  // stays, to be handled by a later load that has a view.
  if (!list) return;
  list->SetDataSource(this);
  list->ReloadData();
  if (auto* content = list->scrollRect() ? list->scrollRect()->content.get() : nullptr) {
    // Only the depth changes; x and y keep the scroll position.
    engine::Vec3 p = content->localPosition();
    content->SetLocalPosition({p.x, p.y, kListDepth});
  }
  // The first load with a view uses up the mark whatever its tab, but the jump to the top and the
  // toast belong to the all-songs tab.
  if (newSongsPending_ || engine::PlayerPrefs::GetInt("recent_add_new_songs", 0) == 1) {
    newSongsPending_ = false;
    engine::PlayerPrefs::DeleteKey("recent_add_new_songs");
    engine::PlayerPrefs::Save();
    if (currentTab == ALL_SONGS) {
      list->JumpToDataIndex(0);
      ShowToast(kNewSongsToast);
      return;
    }
  }
  // Leaves up to two rows in sight above the target: 4 jumps to row 2, and 1 jumps to row 0.
  // Without scrollToLock the list starts at its top.
  list->JumpToDataIndex(scrollTarget > 0 && scrollToLock ? std::max(scrollTarget - 2, 0) : 0);
}

void ListSongController::reloadData() {
  // Read before the load, which clears the mark. When new songs have arrived, the saved row is not
  // restored and the list stays at its top.
  const int recent = newSongsPending_ ? 1 : engine::PlayerPrefs::GetInt("recent_add_new_songs", 0);
  loadListSong(currentTab, false);
  auto* list = scroller.get();
  const int row = savedFirstRow();
  // Back where the player left it: the first row then visible is the first row again.
  if (list && recent != 1 && row > 0 && list->NumberOfCells() - 1 >= row)
    list->JumpToDataIndex(row);
}

void ListSongController::searchSong() {
  loadListSong(SEARCH_SONGS, false);
}

void ListSongController::searchSongValueChange(const std::string& value) {
  // Typing alone does not search; only an emptied field acts, to bring the tab's rows back.
  if (value.empty()) loadListSong(SEARCH_SONGS, false);
}

// Forgetting the last query makes the next search go through all songs instead of narrowing the
// rows found before. The other toggle does the same.
void ListSongController::onToggleSearchBySinger() {
  lastSearchText.clear();
}

void ListSongController::onToggleSearchBySongName() {
  lastSearchText.clear();
}

// The query is folded and lower-cased before it is compared with the songs' search names. The
// returned reference is to listSongsSearched, so the next search changes it.
const std::vector<std::size_t>& ListSongController::Search(const std::string& text) {
  const std::string query = Lower(vk::FoldVietnamese(vk::FoldByDecomposition(text)));
  // A longer query can only lose rows: whatever contains "love" also contains "lo", so the rows
  // found for "lo" are enough. Going from "love" back to "lo" does not contain the last query and
  // goes through all songs.
  const bool narrow = !lastSearchText.empty() && query.find(lastSearchText) != std::string::npos;
  const std::vector<Song>& songs = listSongsFromData();
  // Positions, not copies: a search over thousands of songs copies none of them.
  std::vector<std::size_t> byName, bySinger;
  auto consider = [&](std::size_t i) {
    if (i >= songs.size()) return;  // the catalogue changed since the last search
    const Song& song = songs[i];
    // A song matching by name is not tried by singer, so it is listed once.
    if (ContainsLowered(song.songNameUnicode, query))
      byName.push_back(i);
    else if (ContainsLowered(song.singerUnicode, query))
      bySinger.push_back(i);
  };
  if (narrow) {
    for (std::size_t i : listSongsSearched) consider(i);
  } else {
    for (std::size_t i = 0; i < songs.size(); ++i) consider(i);
  }
  // Matches by name come first, then those by singer. The kept rows are replaced only now, since a
  // narrowed search was still reading them above.
  byName.insert(byName.end(), bySinger.begin(), bySinger.end());
  listSongsSearched.swap(byName);
  lastSearchText = query;
  return listSongsSearched;
}

// The notice counts as a row here, so the view's row numbers are positions in listSongs.
int ListSongController::GetNumberOfCells(engine::ui::RecyclingListView&) {
  return static_cast<int>(listSongs.size());
}

float ListSongController::GetCellViewSize(engine::ui::RecyclingListView&, int dataIndex) {
  return dataIndex == noticeIndex ? kNoticeRowSize : kSongRowSize;
}

// Notice and song cells are asked for under different ids, each with its own template. A row out
// of range or a missing cell gives null.
engine::ui::RecyclingListCell* ListSongController::GetCellView(engine::ui::RecyclingListView& list,
                                                               int dataIndex) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(listSongs.size())) return nullptr;
  const Song& song = listSongs[static_cast<std::size_t>(dataIndex)];
  if (song.id == kNoticeId) return list.GetCellView(kNoticeCellId, noticeCellTemplate);
  engine::ui::RecyclingListCell* cell = list.GetCellView(kSongCellId, songCellTemplate);
  if (!cell) return nullptr;
  const bool unlocked =
      song.IsOnline && song.costAds == 0 ? true : GameStatic::isSongUnlock(song.id);
  // An online song carries its own price in ads; the price of a shipped one depends on how many
  // songs are unlocked so far.
  const int needed =
      song.IsOnline ? song.costAds
                    : GameStatic::getNumberAdsNeedToUnLock(GameStatic::getTotalNumberSongUnlock());
  // Ads still to watch: 3 needed and 1 watched leave 2. A record marked as unlocked needs none.
  const int remaining = song.unlock ? 0 : needed - GameStatic::getNumberAdsOfSong(song.id);
  // The notice takes no number: with it at row 2, rows 0 and 1 show 1 and 2 and row 3 shows 3.
  // Without a notice, noticeIndex is 9999, so lower rows show their position plus one.
  const int number = dataIndex < noticeIndex ? dataIndex + 1 : dataIndex;
  // With no filler set, the cell is returned as the list supplied it.
  if (fillSongCell)
    fillSongCell(*cell, std::to_string(number), song, GameStatic::getHighScoreStar(song.id),
                 remaining, GameStatic::isFavoriteSong(song.id), unlocked, needed);
  return cell;
}

// Only a fetched catalogue lets the tab's own text through; before that an empty list says nothing
// about which songs the server has.
std::string ListSongController::OnlineTabText(const std::string& none) {
  switch (OnlineServices::catalogueState()) {
    case OnlineServices::CatalogueState::Off:
      return "Chưa kết nối máy chủ bài hát online.";
    case OnlineServices::CatalogueState::Fetching:
      return "Đang tải danh sách bài hát online…";
    case OnlineServices::CatalogueState::Failed:
      return "Không kết nối được máy chủ.\nKiểm tra mạng rồi mở lại danh sách.";
    case OnlineServices::CatalogueState::Fetched:
      break;
  }
  return none;
}

// The list is looked up inside the callback, because the screen may have changed while the
// catalogue was awaited. If several lists are live, the first one found is used.
void ListSongController::TapPlayOnRow(int row) {
  OnlineServices::WhenCatalogueSettled([row] {
    auto lists = engine::FindObjectsOfType<ListSongController>();
    ListSongController* list = lists.empty() ? nullptr : lists.front();
    engine::ui::RecyclingListView* view = list ? list->scroller.get() : nullptr;
    if (!view) {
      engine::Log::Warning("Tap row " + std::to_string(row) + ": no song list on screen");
      return;
    }
    // Rows are counted from 0 and include the notice, so they can differ from the numbers shown on
    // the cells.
    if (row < 0 || row >= static_cast<int>(list->listSongs.size())) {
      engine::Log::Warning("Tap row " + std::to_string(row) + ": the list has " +
                           std::to_string(list->listSongs.size()) + " rows");
      return;
    }
    // The jump comes first, as a recycling list keeps cells only for the rows near its view. A
    // cell that is not a SongUI, or one whose play button is hidden, is logged and not tapped.
    view->JumpToDataIndex(row);
    auto* cell = dynamic_cast<SongUI*>(view->GetCellViewAtDataIndex(row));
    if (!cell || !cell->playButton || !cell->playButton->activeSelf()) {
      engine::Log::Warning("Tap row " + std::to_string(row) + ": the row shows no play button" +
                           (cell ? " (" + cell->songID + ")" : std::string(" (no cell)")));
      return;
    }
    engine::Log::Info("Tap row " + std::to_string(row) + ": " + cell->songID);
    cell->Play();
  });
}
