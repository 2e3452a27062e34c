#pragma once
// The song list screen as a player meets it: its rows, a song's cell, a tap on a part of
// the cell, the toasts over the list and the play session a tap starts.
#include <string>
#include <vector>

#include "RoadFixture.h"
#include "engine/core/World.h"
#include "game/catalogue/GSHelper.h"
#include "game/catalogue/ListSongController.h"
#include "game/catalogue/OnlineServices.h"
#include "game/catalogue/SongUI.h"
#include "game/gameplay/GameController.h"
#include "game/ui/Toast.h"

namespace menutest {

class SongListRoadFixture : public RoadFixture {
 protected:
  void SetUp() override {
    // A run of its own: nothing fetched or listed by an earlier test in this process, and a
    // backend helper that an earlier test's world took down with it made anew.
    OnlineServices::Reset();
    ListSongController::ResetCatalogue();
    GSHelper::ResetForTests();
    RoadFixture::SetUp();
  }

  ListSongController* List() { return engine::FindObjectOfType<ListSongController>(); }
  // The song ids of the rows shown (notice rows left out).
  std::vector<std::string> Shown() {
    std::vector<std::string> ids;
    for (const Song& s : List()->listSongs)
      if (s.id != ListSongController::kNoticeId) ids.push_back(s.id);
    return ids;
  }
  // The cell showing the song, among the rows on the screen now.
  SongUI* Cell(const std::string& id) {
    for (SongUI* cell : engine::FindObjectsOfType<SongUI>())
      if (cell->songID == id && cell->gameObject()->activeInHierarchy() &&
          cell->gameObject()->name() == "SongCell")
        return cell;
    return nullptr;
  }
  // The cell of the song, its row first brought into view.
  SongUI* CellInView(const std::string& id) {
    ListSongController* list = List();
    for (std::size_t i = 0; i < list->listSongs.size(); ++i)
      if (list->listSongs[i].id == id) list->scroller->JumpToDataIndex(static_cast<int>(i));
    tw_.Step(2);
    return Cell(id);
  }
  // Taps the named child of a song cell.
  void TapIn(SongUI* cell, const std::string& child) {
    ASSERT_NE(cell, nullptr);
    engine::Transform* t = cell->transform()->Find("Card/" + child);
    ASSERT_NE(t, nullptr) << child;
    const engine::Rect r = engine::ui::WorldRectOf(dynamic_cast<engine::RectTransform*>(t));
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  bool ToastShown(const std::string& message) {
    for (Toast* t : engine::FindObjectsOfType<Toast>())
      if (t->gameObject()->activeInHierarchy() && t->messageText &&
          t->messageText->text() == message)
        return true;
    return false;
  }
  // The play session once it plays; null when it does not within `frames`.
  GameController* PlayingSession(int frames = 900) {
    GameController* session = nullptr;
    for (int i = 0; i < frames && !(session && session->isPlaying()); ++i) {
      tw_.Step();
      session = GameController::THIS.get();
    }
    return session && session->isPlaying() ? session : nullptr;
  }
};

}  // namespace menutest
