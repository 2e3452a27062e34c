/*
 * Runs a song from chart to last beat. Init loads the chart and rewinds it; LoadMusic then waits
 * for the player's answer, which either opens canStartGame and starts the game controller or
 * raises onMusicFailed. From there the song clock drives everything: getNextNotes hands out rows
 * as they fall due, Update turns the clock into beats, and CheckEndSong stops the music near its
 * end. Chart position lives in the segment and note indices together with flags on the notes, so
 * both must be rewound together.
 */
#include "game/gameplay/MusicController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/core/CustomDebug.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Judging.h"
#include "game/gameplay/PlayTuning.h"

std::string MusicController::ChartName(const Song& song, DifficultMode difficulty) {
  std::string name = song.GetFileName();
  if (difficulty == DifficultMode::easy) name += "-easy";
  if (difficulty == DifficultMode::hard) name += "-hard";
  return name;
}

void MusicController::Init(const Song& song, GameController* controller, DifficultMode difficulty) {
  song.ToDebugString();
  currentSong = song;
  gameController = controller;
  LoadChart(song, difficulty);
  // Comes after LoadChart, because the reset walks the segments just loaded; bpm is likewise
  // copied from the new chart.
  resetData();
  bpm = levelData.bpm;
}

void MusicController::LoadChart(const Song& song, DifficultMode difficulty) {
  levelData = ChartData(song.id, ChartName(song, difficulty));
  // Integer division rounds down: 1000 notes allow 375 bonus rows, 10 notes allow 3.
  maxNoteBonus = (levelData.noteCount * 150) / 400;
}

void MusicController::resetData() {
  currentSegmentIndex = 0;
  currentNoteIndex = 0;
  currentNoteBonus = 0;
  nextBonusTime = 0;
  // Rewinding the indices is not enough: TakeNextRow refuses a row whose first note is still
  // marked as dispatched.
  for (auto& segment : levelData.segments)
    for (auto& row : segment.notes)
      for (auto& group : row) {
        for (auto& n : group.notes) n.ResetFlags();
        for (auto& n : group.extraNotes) n.ResetFlags();
      }
  canStartGame = false;
  canGenerateNextNote = true;
}

void MusicController::LoadMusic(const Song& song) {
  CustomDebug::Log("StartLoadMusic :: " + std::to_string(engine::Time::time()));
  if (!musicPlayer) {
    engine::Log::Error("MusicController: no music player");
    OnMusicLoadError();
    return;
  }
  // A second load must not answer twice.
  musicPlayer->onLoadMusicCompleted.Remove(loadedId_);
  musicPlayer->onLoadMusicError.Remove(errorId_);
  failedRaised_ = false;
  // The listeners hold a checked reference, so an answer that arrives after this controller is
  // destroyed does nothing.
  engine::Ref<MusicController> self(this);
  loadedId_ = musicPlayer->onLoadMusicCompleted.Add([self] {
    if (self) self->OnMusicLoaded();
  });
  errorId_ = musicPlayer->onLoadMusicError.Add([self] {
    if (self) self->OnMusicLoadError();
  });
  musicPlayer->LoadSongAudio(song);
}

void MusicController::OnMusicLoaded() {
  canStartGame = true;
  canGenerateNextNote = true;
  // A length set by hand (tests without audio) stays when the player has none.
  const float length = musicPlayer ? musicPlayer->GetLength() : 0.0f;
  if (length > 0 || !clockOverride) songLength = length;
  CustomDebug::Log("SongAudioLoadFinished");
  CustomDebug::Log("totalTime :: " + std::to_string(songLength));
  if (gameController) gameController->startGame(1);
  tickCount = 0;
  preTickCount = 0;
}

void MusicController::OnMusicLoadError() {
  CustomDebug::Log("SongAudioLoadError");
  // The instrumental and the vocal track can each report an error for the same load; only the
  // first one is passed on.
  if (failedRaised_) return;
  failedRaised_ = true;
  onMusicFailed.Invoke();
}

void MusicController::Dispose() {
  if (!musicPlayer) return;
  musicPlayer->onLoadMusicCompleted.Remove(loadedId_);
  musicPlayer->onLoadMusicError.Remove(errorId_);
  loadedId_ = errorId_ = 0;
  musicPlayer->Dispose();
}

void MusicController::OnDestroy() {
  BPMTick::OnDestroy();
  Dispose();
}

void MusicController::PlayMusic() {
  musicPlaying_ = true;
  if (musicPlayer) musicPlayer->Play();
}
void MusicController::PauseMusic() {
  musicPlaying_ = false;
  if (musicPlayer) musicPlayer->Pause();
}
void MusicController::SetTimePlayMusic(float seconds) {
  if (musicPlayer) musicPlayer->ChangeTime(seconds);
}

float MusicController::GetCurrentTimePlay() const {
  if (clockOverride) return static_cast<float>(clockOverride());
  return musicPlayer ? musicPlayer->GetTime() : 0.0f;
}

std::optional<NoteRow> MusicController::getNextNotes(bool bonus, float time) {
  return bonus ? getNextNotesBonusTime(time) : TakeNextRow(time);
}

std::optional<NoteRow> MusicController::TakeNextRow(float time) {
  auto& segments = levelData.segments;
  // Empty segments or rows (a damaged chart) are stepped over rather than read.
  while (currentSegmentIndex < static_cast<int>(segments.size()) &&
         (currentNoteIndex >= static_cast<int>(segments[currentSegmentIndex].notes.size()) ||
          segments[currentSegmentIndex].notes[currentNoteIndex].empty() ||
          segments[currentSegmentIndex].notes[currentNoteIndex][0].notes.empty())) {
    if (currentNoteIndex >= static_cast<int>(segments[currentSegmentIndex].notes.size())) {
      ++currentSegmentIndex;
      currentNoteIndex = 0;
    } else {
      ++currentNoteIndex;
    }
  }
  if (currentSegmentIndex >= static_cast<int>(segments.size())) return std::nullopt;
  ChartSegment& segment = segments[currentSegmentIndex];
  NoteRow& row = segment.notes[currentNoteIndex];
  NoteRecord& first = row[0].notes[0];
  if (first.isDispatched || time < row[0].startTime) return std::nullopt;
  first.isDispatched = true;
  if (++currentNoteIndex >= static_cast<int>(segment.notes.size())) {
    ++currentSegmentIndex;
    currentNoteIndex = 0;
  }
  return row;
}

// Walks the same chart with its own indices and marks isPlayed instead of isDispatched, so it
// takes no rows away from TakeNextRow. An empty row uses up one call that returns nothing.
std::optional<NoteRow> MusicController::GetNextNoteByDataForTest(float time) {
  auto& segments = levelData.segments;
  if (currentSegmentIndex >= static_cast<int>(segments.size())) return std::nullopt;
  while (testSegmentIndex < static_cast<int>(segments.size()) &&
         testRowIndex >= static_cast<int>(segments[testSegmentIndex].notes.size())) {
    ++testSegmentIndex;
    testRowIndex = 0;
  }
  if (testSegmentIndex >= static_cast<int>(segments.size())) return std::nullopt;
  ChartSegment& segment = segments[testSegmentIndex];
  NoteRow& row = segment.notes[testRowIndex];
  if (row.empty() || row[0].notes.empty()) {
    ++testRowIndex;
    return std::nullopt;
  }
  NoteRecord& first = row[0].notes[0];
  if (first.isPlayed || time < row[0].startTime) return std::nullopt;
  first.isPlayed = true;
  if (++testRowIndex >= static_cast<int>(segment.notes.size())) {
    ++testSegmentIndex;
    testRowIndex = 0;
  }
  return row;
}

std::optional<NoteRow> MusicController::getNextNotesBonusTime(float time) {
  if (currentNoteBonus >= maxNoteBonus || time < nextBonusTime) return std::nullopt;
  ++currentNoteBonus;
  const int count = engine::Random::Range(2, 5);
  const float speed = gameController ? gameController->boxSpeed : 0.0f;
  // The time to cover one box size at the current speed: size 2 at speed 4 gives 0.5. Without a
  // positive speed the size itself is used, which avoids dividing by zero.
  const float gap = speed > 0 ? tuning::DBSIZE() / speed : tuning::DBSIZE();
  NoteRow row;
  for (int i = 0; i < count; ++i) {
    NoteGroup g;
    g.speed = 1;
    g.length = gap;
    g.sizeY = tuning::DBSIZE();
    g.notes.push_back(NoteRecord(-1, 1, 0, 240, 0, 0));
    g.startTime = time;
    row.push_back(std::move(g));
  }
  // Counted from the previous due time, not from `time`, so a late call does not delay later rows:
  // due at 10.0 with a gap of 0.5 and taken at 10.2, the next is still due at 10.5.
  nextBonusTime += gap;
  return row;
}

// Rewinds the chart and replays it in frame-sized steps up to `time`, throwing the rows away, so
// that play resumes behind the notes already passed. Returns the number of groups skipped, not
// rows: a row of two groups adds 2.
int MusicController::resetDataForRevival(float time) {
  resetData();
  // A zero frame time would never reach `time`.
  float step = engine::Time::deltaTime();
  if (step <= 0) step = 1.0f / 60.0f;
  int groups = 0;
  for (float probe = 0; probe <= time; probe += step) {
    if (auto row = getNextNotes(false, probe)) groups += static_cast<int>(row->size());
  }
  // resetData closed this gate, and Update gives no song beats until it is open again.
  SetCanStartGame(true);
  return groups;
}

int MusicController::GetGameStarByNotePass(int /*count*/) const {
  return judging::StarsFromPosition(GetCurrentTimePlay(), songLength);
}

bool MusicController::CheckEndSong() {
  if (songLength <= 0) return false;  // no music loaded: no end to reach
  const float clock = GetCurrentTimePlay();
  // Ends slightly before the real length. For 120 seconds at 0.02 per frame the end is 119.86, and
  // new notes stop once the clock passes 118.86.
  const float end = songLength - 2 * engine::Time::deltaTime() - 0.1f;
  if (canGenerateNextNote && clock > end - 1) canGenerateNextNote = false;
  if (clock >= end) {
    PauseMusic();
    return true;
  }
  return false;
}

void MusicController::Fire() {
  if (!onBPMTick.empty()) onBPMTick.Invoke(levelData.bpm);
  RaiseTick(levelData.bpm);
}

void MusicController::Update() {
  const double beat = BeatSeconds(levelData.bpm);
  if (beat <= 0) return;  // no beat without a tempo
  const double shift = tuning::ArrivalShift();
  const double clock = GetCurrentTimePlay();
  // Until the song clock reaches 0.1 the beat follows the time since the level loaded, with its
  // own counter, so followers already move before the music runs.
  if (clock < 0.1) {
    const double since = engine::Time::timeSinceLevelLoad() - shift;
    if (since > beat * preTickCount) {
      // Counted from the same shifted clock it is tested against.
      preTickCount = static_cast<int>(std::floor(since / beat)) + 1;
      Fire();
    }
    return;
  }
  if (!canStartGame) return;
  const double shifted = clock - shift;
  if (shifted > beat * tickCount) {
    // Jumps to the next beat still to come, so a long frame gives one tick, not a burst: with
    // beats of 0.5 and a shifted clock of 2.3 the count becomes 5, and the next tick comes after
    // 2.5.
    tickCount = static_cast<int>(std::floor(shifted / beat)) + 1;
    Fire();
  }
}
