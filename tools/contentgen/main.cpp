// Content generator: turns the text sources under content/ into the packaged content folder
// (music, charts, song list, sounds, art, stages). The same sources always give the same bytes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/content/Art.h"
#include "tools/content/Charts.h"
#include "tools/content/Files.h"
#include "tools/content/Music.h"
#include "tools/content/PanelData.h"
#include "tools/content/Scenery.h"
#include "tools/content/Score.h"
#include "tools/content/ServerCatalogue.h"
#include "tools/content/SongDataWriter.h"
#include "tools/content/SongList.h"
#include "tools/content/Sounds.h"
#include "tools/content/Stages.h"

namespace {

struct Options {
  std::string source;  // the repo's content/ folder
  std::string out;     // packaged content folder
  std::string work;    // caches and review outputs, not shipped
  // 0 lets WriteMusic use the machine's own thread count.
  unsigned threads = 0;
  bool music = true;
  std::string contactSheet;  // when set, only this review picture is written
};

void Usage() {
  std::fprintf(stderr,
               "usage: vk_contentgen --source DIR --out DIR --work DIR [--threads N] "
               "[--no-music]\n       vk_contentgen --contact-sheet FILE.png\n");
}

// Later options override earlier ones. The value lambda steps i past the argument it takes, and &&
// runs it only for the option that matched. An option without its value falls through to the final
// else and fails, just like an unknown one.
bool ParseArgs(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--source" && (v = value()))
      o->source = v;
    else if (a == "--out" && (v = value()))
      o->out = v;
    else if (a == "--work" && (v = value()))
      o->work = v;
    else if (a == "--threads" && (v = value()))
      o->threads = static_cast<unsigned>(std::atoi(v));
    else if (a == "--no-music")
      o->music = false;
    else if (a == "--contact-sheet" && (v = value()))
      o->contactSheet = v;
    else
      return false;
  }
  // A contact sheet needs no folders, so the other paths are checked only without it.
  if (!o->contactSheet.empty()) return true;
  return !o->source.empty() && !o->out.empty() && !o->work.empty();
}

// Removes files of `dir` that this run did not produce, so the output matches the sources.
void RemoveStale(const std::string& dir, const std::set<std::string>& keep) {
  std::error_code ec;
  // A folder that does not exist yet has nothing stale in it, so this is no error.
  if (!std::filesystem::is_directory(dir, ec)) return;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // Only the folder's own files are looked at, not those in subfolders, and `keep` must hold
    // bare file names with their extension. A name given with a folder would never match, and its
    // file would be deleted.
    if (entry.is_regular_file() && !keep.count(entry.path().filename().string())) {
      std::fprintf(stderr, "contentgen: removing stale %s\n", entry.path().c_str());
      std::filesystem::remove(entry.path(), ec);
    }
  }
}

// Everything read from the sources before the first output is written. The vectors run in
// parallel: arrangements[i] and scoreTexts[i] belong to list.songs[i], and the server vectors
// match server.songs in the same way. Reordering one without the others would pair songs with the
// wrong music.
struct Loaded {
  vkc::SongList list;
  std::vector<vkc::Arrangement> arrangements;
  std::vector<std::string> scoreTexts;
  std::vector<vkc::SceneryLook> stages;
  // The backend's test catalogue (songs/server.txt): charts served, music shipped or served.
  vkc::SongList server;
  std::vector<vkc::Arrangement> serverArrangements;
  std::vector<std::string> serverScoreTexts;
};

// Appends one arrangement and one score text per song, in list order, which keeps the indexes of
// Loaded in step. The first bad score ends the loading.
bool LoadScores(const Options& o, const vkc::SongList& list, std::vector<vkc::Arrangement>* arrs,
                std::vector<std::string>* texts) {
  std::string err;
  for (const auto& song : list.songs) {
    std::string path = vkc::JoinPath(o.source, "songs/scores/" + song.score);
    auto scoreText = vkc::ReadFile(path);
    if (!scoreText) {
      std::fprintf(stderr, "contentgen: %s: cannot read %s\n", song.id.c_str(), path.c_str());
      return false;
    }
    auto score = vkc::ParseScore(*scoreText, &err);
    // Parsing and expanding share `err`, so one message below serves both failures.
    std::optional<vkc::Arrangement> arr;
    if (score) arr = vkc::Expand(*score, &err);
    if (!arr) {
      std::fprintf(stderr, "contentgen: %s: %s\n", path.c_str(), err.c_str());
      return false;
    }
    if (arr->length < 60.0 || arr->length > 120.0) {
      std::fprintf(stderr, "contentgen: %s lasts %.1f s, must be 60..120 s\n", song.id.c_str(),
                   arr->length);
      return false;
    }
    arrs->push_back(*arr);
    texts->push_back(*scoreText);
  }
  return true;
}

// Reads and checks all song and stage sources, so that a mistake in them stops the run while the
// old output is still untouched. The stage looks must be loaded before the stage checks near the
// end, which take them as input.
bool LoadSongs(const Options& o, Loaded* out) {
  auto text = vkc::ReadFile(vkc::JoinPath(o.source, "songs/list.txt"));
  if (!text) {
    std::fprintf(stderr, "contentgen: cannot read %s/songs/list.txt\n", o.source.c_str());
    return false;
  }
  std::string err;
  auto list = vkc::ParseSongList(*text, &err);
  if (!list) {
    std::fprintf(stderr, "contentgen: %s\n", err.c_str());
    return false;
  }
  out->list = *list;
  auto stagesText = vkc::ReadFile(vkc::JoinPath(o.source, "stages/stages.txt"));
  // On a missing file `err` was not filled, so the message below is chosen by which of the two
  // steps failed.
  auto stages = stagesText ? vkc::ParseSceneries(*stagesText, &err) : std::nullopt;
  if (!stages) {
    std::fprintf(stderr, "contentgen: %s\n",
                 stagesText ? err.c_str() : "cannot read stages/stages.txt");
    return false;
  }
  out->stages = *stages;
  if (!LoadScores(o, out->list, &out->arrangements, &out->scoreTexts)) return false;
  // This list is optional: without the file the server list stays empty and the run goes on.
  if (auto serverText = vkc::ReadFile(vkc::JoinPath(o.source, "songs/server.txt"))) {
    auto server = vkc::ParseSongList(*serverText, &err);
    if (!server) {
      std::fprintf(stderr, "contentgen: server.txt: %s\n", err.c_str());
      return false;
    }
    // An id may stand in only one of the two lists.
    for (const auto& s : server->songs)
      for (const auto& b : out->list.songs)
        if (s.id == b.id) {
          std::fprintf(stderr, "contentgen: server song %s is also built in\n", s.id.c_str());
          return false;
        }
    out->server = *server;
    if (!LoadScores(o, out->server, &out->serverArrangements, &out->serverScoreTexts)) return false;
  }
  if (std::string bad = vkc::CheckStageSources(out->server, out->stages, o.source); !bad.empty()) {
    std::fprintf(stderr, "contentgen: server.txt: %s\n", bad.c_str());
    return false;
  }
  if (std::string bad = vkc::CheckStageSources(out->list, out->stages, o.source); !bad.empty()) {
    std::fprintf(stderr, "contentgen: %s\n", bad.c_str());
    return false;
  }
  // News may point only to built-in songs; an id found only in the server list is refused.
  for (const auto& id : out->list.newsIds) {
    bool known = false;
    for (const auto& s : out->list.songs) known = known || s.id == id;
    if (!known) {
      std::fprintf(stderr, "contentgen: news id %s is not a song\n", id.c_str());
      return false;
    }
  }
  return true;
}

// Writes three charts per song, one for each difficulty value 0 to 2, which also index the chart
// names. A summary of each score goes to the work folder, which is not shipped.
bool WriteCharts(const Options& o, const Loaded& d) {
  std::set<std::string> written;
  for (size_t i = 0; i < d.list.songs.size(); ++i) {
    const auto& song = d.list.songs[i];
    const auto names = vkc::ChartNames(song);
    for (int k = 0; k < 3; ++k) {
      auto chart = vkc::BuildChart(song, d.arrangements[i], static_cast<vkc::Difficulty>(k));
      std::string text = vkc::ChartText(chart, song.compactKeys);
      // The loader expands compact keys over the whole text: make sure that gives this chart.
      auto back = nlohmann::ordered_json::parse(vkc::ExpandCompactKeys(text), nullptr, false);
      // The check comes before the write, so a chart that reads back differently ends the run
      // without replacing its old file.
      if (back != chart) {
        std::fprintf(stderr, "contentgen: chart %s does not survive key expansion\n",
                     names[k].c_str());
        return false;
      }
      if (!vkc::WriteFile(vkc::JoinPath(o.out, "Level/" + names[k] + ".json"), text)) return false;
      written.insert(names[k] + ".json");
    }
    std::string summary = vkc::ScoreSummary(song, d.arrangements[i]).dump() + "\n";
    if (!vkc::WriteFile(vkc::JoinPath(o.work, "scores/" + song.id + ".json"), summary))
      return false;
  }
  // Reached only when all charts were written, so a failed run deletes none of the older ones.
  RemoveStale(vkc::JoinPath(o.out, "Level"), written);
  return true;
}

// Hash of the running program, read through Linux's /proc. It goes into the music keys, so a
// rebuilt generator whose bytes differ gets new keys even when no score changed. If the program
// cannot be read, a constant 0 stands in and the keys depend on the songs alone.
std::string ExecutableHash() {
  auto self = vkc::ReadFile("/proc/self/exe");
  return vkc::Hex64(self ? vkc::Fnv1a(*self) : 0);
}

bool WriteMusic(const Options& o, const Loaded& d) {
  const std::string exeHash = ExecutableHash();
  // Jobs hold pointers into `d`, so its song and arrangement vectors must not be resized until
  // RenderMusic returns.
  std::vector<vkc::MusicJob> jobs;
  std::set<std::string> names;
  auto add = [&](const vkc::SongList& list, const std::vector<vkc::Arrangement>& arrs,
                 const std::vector<std::string>& texts) {
    for (size_t i = 0; i < list.songs.size(); ++i) {
      const auto& s = list.songs[i];
      // The key covers the program, the score text, both file names and the output folder, so a
      // change to one of them gives a different key.
      std::string key = exeHash + " " + vkc::Hex64(vkc::Fnv1a(texts[i])) + " " + s.InstName() +
                        " " + s.VoicesName() + "\n";
      // Music the backend serves is made into its file store, and none of it ships.
      const std::string outDir =
          s.musicServed ? vkc::JoinPath(o.work, "test-catalogue/files") : std::string();
      jobs.push_back({&s, &arrs[i], key + outDir + "\n", outDir});
      // Served music is still rendered, but its names are not kept, so a copy left in MusicData
      // from an earlier run is removed unless a shipped song uses the same name.
      if (s.musicServed) continue;
      names.insert(s.InstName() + ".mp3");
      names.insert(s.VoicesName() + ".mp3");
    }
  };
  add(d.list, d.arrangements, d.scoreTexts);
  add(d.server, d.serverArrangements, d.serverScoreTexts);
  // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
  unsigned threads = o.threads ? o.threads : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::string> errors;
  int rendered = 0;
  bool ok = vkc::RenderMusic(jobs, o.out, o.work, threads, &errors, &rendered);
  for (const auto& e : errors) std::fprintf(stderr, "contentgen: %s\n", e.c_str());
  std::printf("contentgen: music for %d of %zu songs rendered\n", rendered, jobs.size());
  // This runs even after a failed render. `names` lists the files of all shipped songs, rendered
  // or not, so only files that no shipped song owns are deleted.
  RemoveStale(vkc::JoinPath(o.out, "MusicData"), names);
  return ok;
}

bool WriteAudio(const Options& o) {
  std::vector<std::string> files;
  std::string err;
  if (!vkc::WriteSounds(o.source, o.out, &files, &err)) {
    std::fprintf(stderr, "contentgen: %s\n", err.c_str());
    return false;
  }
  // RemoveStale compares bare names, so WriteSounds has to report its files without a folder.
  RemoveStale(vkc::JoinPath(o.out, "Audio"), std::set<std::string>(files.begin(), files.end()));
  return true;
}

bool WritePictures(const Options& o, const Loaded& d) {
  std::vector<std::string> files;
  std::string err;
  if (!vkc::WriteArt(d.list, d.stages, o.out, &files, &err)) {
    std::fprintf(stderr, "contentgen: %s\n", err.c_str());
    return false;
  }
  // Stale pictures: remove files under Sprites/ and Animations/ that this run did not write.
  std::set<std::string> keep(files.begin(), files.end());
  for (const char* top : {"Sprites", "Animations"}) {
    std::error_code ec;
    const std::string root = vkc::JoinPath(o.out, top);
    if (!std::filesystem::is_directory(root, ec)) continue;
    // Files are gathered first and deleted after the walk, so the iterator never runs over a
    // folder that is changing under it.
    std::vector<std::filesystem::path> stale;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root, ec))
      if (e.is_regular_file() &&
          !keep.count(std::filesystem::relative(e.path(), o.out).generic_string()))
        stale.push_back(e.path());
    for (const auto& p : stale) std::filesystem::remove(p, ec);
  }
  return true;
}

// The store's balls and the tutorial's pages.
bool WritePanelData(const Options& o) {
  // One row per text source: where it is read, where its JSON goes and which function converts it.
  // A new panel file needs only a new row.
  struct Step {
    const char* source;
    const char* out;
    std::optional<std::string> (*convert)(const std::string&, std::string*);
  } steps[] = {{"store/balls.txt", "Data/BallStore.json", vkc::BallStoreJson},
               {"tutorial/pages.txt", "Data/Tutorial.json", vkc::TutorialJson}};
  for (const Step& step : steps) {
    auto text = vkc::ReadFile(vkc::JoinPath(o.source, step.source));
    // Set in advance for a failed read; a converter that fails puts its own message here.
    std::string err = std::string("cannot read ") + step.source;
    auto json = text ? step.convert(*text, &err) : std::nullopt;
    if (!json || !vkc::WriteFile(vkc::JoinPath(o.out, step.out), *json)) {
      // If the JSON exists, it was the write that failed, so the output path is printed instead.
      std::fprintf(stderr, "contentgen: %s\n", json ? step.out : err.c_str());
      return false;
    }
  }
  return true;
}

// Stages are written for the built-in songs only; those of the server list go to
// WriteServerCatalogue. Old maps are removed once all new ones are written.
bool WriteMaps(const Options& o, const Loaded& d) {
  std::vector<std::string> files;
  std::string err;
  if (!vkc::WriteStages(d.list, d.stages, o.source, o.out, &files, &err)) {
    std::fprintf(stderr, "contentgen: %s\n", err.c_str());
    return false;
  }
  RemoveStale(vkc::JoinPath(o.out, "maps"), std::set<std::string>(files.begin(), files.end()));
  return true;
}

}  // namespace

// Exit codes: 0 when all went well, 1 when a step failed, 2 for wrong arguments. The small text
// outputs come first, one after another, so an error there ends the run before the slow rendering
// starts.
int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, &o)) {
    Usage();
    return 2;
  }
  if (!o.contactSheet.empty()) {
    std::string err;
    if (!vkc::WriteContactSheet(o.contactSheet, &err)) {
      std::fprintf(stderr, "contentgen: %s\n", err.c_str());
      return 1;
    }
    return 0;
  }
  Loaded d;
  if (!LoadSongs(o, &d)) return 1;
  if (!vkc::WriteFile(vkc::JoinPath(o.out, "Data/SongData.json"), vkc::SongDataJson(d.list)))
    return 1;
  if (!WriteCharts(o, d) || !WriteMaps(o, d) || !WritePanelData(o)) return 1;
  {
    std::string err;
    // Shares the test-catalogue folder with WriteMusic, which later puts the served music into its
    // files subfolder.
    if (!vkc::WriteServerCatalogue(d.list, d.server, d.serverArrangements, d.stages,
                                   vkc::JoinPath(o.work, "test-catalogue"), &err)) {
      std::fprintf(stderr, "contentgen: %s\n", err.c_str());
      return 1;
    }
  }
  // The effects and the pictures are made beside the song music; each step has its own folders.
  auto audio = std::async(std::launch::async, [&] { return WriteAudio(o); });
  auto pictures = std::async(std::launch::async, [&] { return WritePictures(o, d); });
  // Music runs on this thread, before the results are collected, so a failure in another step does
  // not cut it short. With --no-music the MusicData folder is left as it is, stale files included.
  const bool music = !o.music || WriteMusic(o, d);
  // If the audio step failed, pictures.get() is skipped, but the destructor of a future from
  // std::async waits for its task. The futures are destroyed before `d` and `o`, so the references
  // stay valid.
  const bool ok = audio.get() && pictures.get() && music;
  return ok ? 0 : 1;
}
