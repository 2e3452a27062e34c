#include "tools/content/ServerCatalogue.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/content/ArtCanvas.h"
#include "tools/content/Charts.h"
#include "tools/content/Files.h"
#include "tools/content/SongDataWriter.h"
#include "tools/content/Stages.h"

namespace vkc {
namespace {

using json = nlohmann::ordered_json;

const Rgb kCoverColours[] = {{0.95, 0.55, 0.25}, {0.25, 0.6, 0.9}, {0.55, 0.35, 0.85}};

// A square cover: a warm gradient, rings like a record and the title.
std::string Cover(const SongEntry& song, int index) {
  Canvas c(256, 256);
  cairo_t* cr = c.cr();
  const Rgb base = kCoverColours[index % 3];
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 256, 256);
  cairo_pattern_add_color_stop_rgb(g, 0, base.r, base.g, base.b);
  const Rgb dark = Darker(base, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 1, dark.r, dark.g, dark.b);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  for (int r = 30; r <= 110; r += 16) {
    cairo_arc(cr, 128, 128, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_arc(cr, 128, 128, 18, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  OutlinedText(cr, song.songName, 128, 206, 26, {1, 1, 1}, {0.1, 0.1, 0.15});
  return c.Png();
}

// A 16:9 poster for the house-ad panel.
std::string HouseAd(const std::string& caption) {
  Canvas c(640, 360);
  cairo_t* cr = c.cr();
  cairo_set_source_rgb(cr, 0.08, 0.25, 0.3);
  cairo_paint(cr);
  SetColor(cr, {0.4, 0.9, 0.8});
  RoundedRect(cr, 12, 12, 616, 336, 28);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  OutlinedText(cr, caption, 320, 180, 56, {1, 0.9, 0.4}, {0.05, 0.1, 0.15});
  return c.Png();
}

std::string Banner(const std::string& caption) {
  Canvas c(512, 128);
  cairo_t* cr = c.cr();
  cairo_set_source_rgb(cr, 0.12, 0.1, 0.25);
  cairo_paint(cr);
  SetColor(cr, {0.95, 0.75, 0.3});
  RoundedRect(cr, 8, 8, 496, 112, 18);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  OutlinedText(cr, caption, 256, 64, 34, {1, 1, 1}, {0.1, 0.05, 0.2});
  return c.Png();
}

bool Write(const std::string& dir, const std::string& name, const std::string& bytes,
           std::string* error) {
  if (WriteFile(JoinPath(dir, name), bytes)) return true;
  if (error) *error = "cannot write " + JoinPath(dir, name);
  return false;
}

}  // namespace

bool WriteServerCatalogue(const SongList& builtIn, const SongList& server,
                          const std::vector<Arrangement>& arrangements,
                          const std::vector<SceneryLook>& looks, const std::string& dir,
                          std::string* error) {
  json songs = json::array();
  json allIds = json::array();
  json newIds = json::array();
  for (size_t i = 0; i < server.songs.size(); ++i) {
    const SongEntry& s = server.songs[i];
    // The backend serves a song's data under its id: the normal chart.
    json chart = BuildChart(s, arrangements[i], Difficulty::Normal);
    if (!Write(dir, "songs/" + s.id + ".json", ChartText(chart, s.compactKeys), error))
      return false;
    if (!Write(dir, "files/" + s.id + ".png", Cover(s, static_cast<int>(i)), error)) return false;
    json entry = json::object();
    entry["song_id"] = s.id;
    entry["song_name"] = s.songName;
    entry["singer_name"] = s.singer;
    // Played from the network: free, and its chart is fetched when it is first played.
    entry["is_online_song"] = true;
    entry["has_song_data"] = true;
    entry["image"] = s.id + ".png";
    // The characters' art ships with the game; the server names which to show.
    entry["my_character_icon"] = CharacterIconPath(s.player);
    entry["op_character_icon"] = CharacterIconPath(s.opponent);
    // The stage the song is played on: the game ships the pictures, the server says how
    // they stand.
    const SceneryLook* look = FindScenery(looks, s.scenery);
    if (!look) {
      if (error) *error = "server song " + s.id + ": unknown scenery '" + s.scenery + "'";
      return false;
    }
    entry["stage"] = json::parse(StageDescriptionText(s, *look));
    entry["version"] = 1;
    songs.push_back(entry);
    allIds.push_back(s.id);
    newIds.push_back(s.id);
  }
  for (const auto& s : builtIn.songs) allIds.push_back(s.id);
  json catalogue = json::object();
  catalogue["version"] = 1;
  catalogue["list_songs"] = songs;
  catalogue["list_all_song_ids"] = allIds;
  catalogue["list_new_song_ids"] = newIds;
  if (!Write(dir, "catalogue.json", catalogue.dump(2) + "\n", error)) return false;

  // One list carries every slot's banner: the run asks once and each slot finds its own entry.
  // The result screen's entry has no picture of its own.
  json banner = json::object();
  json list = json::array();
  list.push_back({{"gameId", "vn.vellumkeys.Android"},
                  {"adsId", "home"},
                  {"url", "https://localhost/vellumkeys"},
                  {"imageUrl", "banner-home.png"},
                  {"text", "Bài hát mới mỗi tuần!"}});
  list.push_back({{"gameId", "vn.vellumkeys.Android"},
                  {"adsId", "result"},
                  {"url", "https://localhost/vellumkeys/songs"},
                  {"imageUrl", ""},
                  {"text", "Thêm bài hát mới trên cửa hàng!"}});
  banner["list"] = list;
  json banners = json::object();
  banners["vn.vellumkeys.Android"] = {{"home", banner}, {"result", banner}};
  if (!Write(dir, "banners.json", banners.dump(2) + "\n", error)) return false;
  if (!Write(dir, "backup/ads_master.json", banner.dump() + "\n", error)) return false;
  if (!Write(dir, "files/banner-home.png", Banner("Bài hát mới mỗi tuần!"), error)) return false;

  // The house-ad list: what the home screen's house-ad panel picks from.
  json houseAds = json::array();
  houseAds.push_back({{"id", 1},
                      {"url", "https://localhost/vellumkeys/week"},
                      {"img_url", "house-ad-week.png"},
                      {"image_id", "house-ad-week"},
                      {"name", "Tuần mới đã mở!"},
                      {"description", "Bảy bài hát, bảy sân khấu: chơi ngay hôm nay."}});
  if (!Write(dir, "files/house-ad-week.png", HouseAd("Tuần mới đã mở!"), error)) return false;
  if (!Write(dir, "files/house_ads.json", houseAds.dump(2) + "\n", error)) return false;
  // A gentler health loss: the tests see a constant change through this file.
  json remote = {{"MAXHEL", "40"}, {"HDCSAM", "1"}, {"DBSPEED", "8.5"}};
  if (!Write(dir, "files/remote_config.json", remote.dump(2) + "\n", error)) return false;
  return true;
}

}  // namespace vkc
