// A story week played headless from its first song with the built-in content:
// the autoplay driver plays the notes, scripted taps move the story dialogues
// on, the songs come in order, and the week's best and the unlocked week are
// stored at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "TestWorld.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/Display.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameConstants.h"
#include "game/gameplay/AutoplayDriver.h"
#include "game/gameplay/DialogScript.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/HealthBar.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/MapData.h"
#include "game/gameplay/MusicController.h"
#include "game/gameplay/PlayScene.h"
#include "game/gameplay/SongData.h"
#include "game/gameplay/StorySequences.h"
#include "game/ui/Dialog.h"
#include "game/ui/PlayScreens.h"

using engine::GameObject;

namespace {

constexpr int kWeek = 1;

// Sets up the static services a whole play session needs, registers the scenes, and records which
// songs were started and which dialogue lines were shown.
class StoryWeekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    GameConstants::ResetToDefaults();
    // This and the constants above are static, so values left by an earlier test would change how
    // this run plays.
    GameController::notDie = false;
    engine::Input::Reset();
    engine::Audio::UseNullDevice();
    engine::Audio::AttachToWorld();
    engine::PlayerPrefs::Open(tw.dataDir());
    // The content path is static as well; it is kept here and put back in TearDown.
    savedContent = engine::Paths::ContentPath();
    engine::Paths::SetContentPath(std::string(VK_BINARY_DIR) + "/content");
    tweens = engine::TweenManager::AttachToWorld(tw.world());
    // Touches reach the board through the screen, as on a phone.
    engine::DisplayOptions options;
    options.headless = true;
    options.window.width = 540;
    options.window.height = 960;
    ASSERT_TRUE(engine::Display::Open(tw.world(), options));
  }
  void TearDown() override {
    // The world is told to quit while display, audio and prefs are still open, so quit handlers
    // can still use them.
    tw->ApplicationQuit();
    engine::Display::Close();
    engine::TweenManager::KillAll();
    tw->RemoveHook(tweens);
    engine::Audio::Shutdown();
    engine::PlayerPrefs::Close();
    engine::Paths::SetContentPath(savedContent);
  }

  // The "Game" scene with the HUD, the story player and each stage's dialogues.
  void RegisterScenes(const SongData& data) {
    play_scene::RegisterPlayTemplates(tw.world());
    for (const Song& song : data.listSong) {
      Song plain = song;
      // The bare stage is registered under "maps/plain/<id>" and the wrapper below under
      // "maps/<id>". With one shared name the wrapper would instantiate itself without end.
      plain.id = "plain/" + song.id;
      play_scene::RegisterStageTemplate(tw.world(), plain);
      const std::string id = song.id;
      // The id is captured by value because the template runs long after this loop has moved on.
      tw->RegisterTemplate("maps/" + id, [id](engine::Transform* parent) {
        GameObject* stage = engine::Resources::Instantiate("maps/plain/" + id, parent);
        // The dialogues hang under the running session's UI, so they are added only when a session
        // with a UI exists; otherwise the bare stage is returned.
        GameController* session = GameController::THIS.get();
        if (stage && session && session->gameUI)
          play_screens::AddStoryDialogues(*stage->GetComponent<MapData>(), id,
                                          session->gameUI->transform());
        return stage;
      });
    }
    tw->RegisterScene("Game", [this] {
      play_scene::Options o;
      o.level = LevelController::Session();
      // The scene's own HUD is left out because BuildHud adds one below.
      o.withHud = false;
      o.keyLanes = false;
      o.autoplay = true;
      o.loadScenesOnLeave = true;
      play_scene::Built built = play_scene::Build(o);
      // The driver must not end the run after one song, since the week has to go on to the next.
      built.driver->quitWhenDone = false;
      built.controller->gameObject()->AddComponent<StorySequences>();
      play_screens::BuildHud(built.controller, {});
      // Runs on each load of the scene, so played lists the songs in the order they were started,
      // repeats included.
      played.push_back(LevelController::ins->GetCurrentSong()->id);
    });
    // Landing here means the story was left early; the flag ends the frame loop.
    tw->RegisterScene("Home", [this] { home = true; });
  }

  // Taps an open dialogue half a second after its line stands whole.
  void TapDialogues() {
    // Called once per frame. While a line is being typed its timer is held at 0; after that it
    // grows by 1/60 s a frame, so the tap comes after about 30 frames.
    for (Dialog* d : tw->FindObjectsOfType<Dialog>()) {
      if (d->isTyping()) {
        sinceTyped[d] = 0;
        continue;
      }
      float& wait = sinceTyped[d];
      wait += 1.0f / 60;
      if (wait < 0.5f) continue;
      wait = 0;
      // The line is noted before the tap, which may move the dialogue on, and only if the index
      // points at a real line.
      if (d->lineIndex >= 0 && d->lineIndex < static_cast<int>(d->lines.size()))
        shownLines.push_back(d->dialogText->text());
      d->OnTap();
      ++taps;
    }
  }

  vktest::TestWorld tw;
  std::string savedContent;
  int tweens = 0;
  std::vector<std::string> played;
  std::vector<std::string> shownLines;
  std::map<Dialog*, float> sinceTyped;
  int taps = 0;
  bool home = false;
};

TEST_F(StoryWeekTest, AWeekPlaysFromItsFirstSongWithItsDialogueAndStoresTheResult) {
  vktest::LogCapture log;
  ASSERT_TRUE(std::filesystem::is_directory(std::string(VK_BINARY_DIR) + "/content/MusicData"))
      << "the generated content is missing: build the vk_content target";
  const SongData data = SongData::LoadFromContent();
  std::vector<std::string> week;
  for (const Song& s : data.listSong)
    if (s.week == kWeek) week.push_back(s.id);
  ASSERT_GE(week.size(), 2u);

  // Week 1 is stored as the highest unlocked, so the 2 expected at the end can only come from
  // finishing the week.
  engine::PlayerPrefs::SetInt(LevelController::kWeekUnlockKey, kWeek);
  GameObject* levelObject = GameObject::Create("LevelController");
  auto* level = levelObject->AddComponent<LevelController>();
  level->songData = std::make_shared<SongData>(data);
  level->currentWeek = kWeek;
  // Must come before the scene loads, because the "Game" scene reads the session and the current
  // song while it is built.
  ASSERT_TRUE(level->StartGame(GameMode::StoryMode, "", false));
  RegisterScenes(data);
  tw->LoadScene("Game");

  // Until the story moves on to the next week's first song.
  const std::size_t wanted = week.size() + 1;
  // At most 28,800 frames, which is 8 minutes at 60 frames a second, so a stalled song ends in a
  // failure and not in an endless loop. The one song beyond the week shows that the story moved
  // on.
  for (int frame = 0; frame < 60 * 60 * 8 && played.size() < wanted && !home; ++frame) {
    // Waits for background decoding before each step, so that the outcome does not depend on how
    // fast the machine decodes.
    engine::Audio::WaitForDecodes();
    tw.Step();
    TapDialogues();
  }
  // On a short run the logged errors are reported first, to show why it stopped; "rror" matches
  // both "Error" and "error".
  if (played.size() != wanted)
    for (const auto& l : log.lines())
      if (l.find("rror") != std::string::npos) ADD_FAILURE() << l;
  ASSERT_EQ(played.size(), wanted) << "songs played: " << played.size();
  for (std::size_t i = 0; i < week.size(); ++i) EXPECT_EQ(played[i], week[i]) << i;

  // The first story song of the week opened with its dialogue, read line by line.
  std::optional<std::string> script;
  // Songs without a dialogue script are passed over; the first one that has a script supplies the
  // line expected first on screen.
  for (const std::string& id : week)
    if ((script = engine::Resources::LoadText("maps/" + id + "Dialogue"))) break;
  ASSERT_TRUE(script) << "the week has a story song";
  std::optional<dialog_script::Line> first;
  // Lines that do not parse are skipped until the first real dialogue line.
  for (const std::string& line : dialog_script::SplitLines(*script))
    if ((first = dialog_script::Parse(line))) break;
  ASSERT_TRUE(first);
  ASSERT_FALSE(shownLines.empty());
  EXPECT_EQ(shownLines.front(), first->text);
  EXPECT_GT(taps, 0) << "the week's story song opens with its dialogue";
  EXPECT_FALSE(shownLines.empty());
  const int weekBest = engine::PlayerPrefs::GetInt("high_score_week-" + std::to_string(kWeek), 0);
  EXPECT_GT(weekBest, 0);
  int sum = 0;
  // A song with no stored score counts as 0, so a score that was not saved shows up as a
  // difference from the week's best.
  for (const std::string& id : week) sum += engine::PlayerPrefs::GetInt("high_score_" + id, 0);
  EXPECT_EQ(weekBest, sum) << "the week's best is its songs' scores together";
  EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelController::kWeekUnlockKey, 0), kWeek + 1);
}

}  // namespace
