// Sounds, pictures and the catalogue's lists.
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "ContentFiles.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;

// 16-bit PCM: RMS of the samples after the 44-byte header.
double WavRms(const std::string& bytes) {
  // compare returns non-zero on a mismatch. The -1 lies below any real RMS, so a file that is not
  // a WAV fails the caller's loudness check without a separate error path.
  if (bytes.size() <= 44 || bytes.compare(0, 4, "RIFF") || bytes.compare(8, 4, "WAVE")) return -1;
  double sum = 0;
  size_t n = (bytes.size() - 44) / 2;
  for (size_t i = 0; i < n; ++i) {
    // Samples are little-endian. The unsigned casts stop a low byte of 0x80 or more from
    // sign-extending over the high byte; the outer cast then restores the sign, so bytes 00 80
    // give -32768, which scales to -1.0.
    int16_t s = static_cast<int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                     (static_cast<unsigned char>(bytes[45 + 2 * i]) << 8));
    sum += (s / 32768.0) * (s / 32768.0);
  }
  // A file of 45 bytes passes the size check but holds no whole sample, so the division is
  // skipped.
  return n ? std::sqrt(sum / n) : 0;
}

TEST(AudioContent, EverySoundTheGamePlaysExistsAndIsAudible) {
  std::vector<std::string> names = {"menuTheme",    "gameOver",    "gameOverEnd", "confirmMenu",
                                    "clickText",    "typeBlip",    "se_bt",       "se_bt_ok",
                                    "se_bt_cancel", "buttonClick", "gameMusic",   "addBallMusic",
                                    "newSong"};
  // The intro, missnote and starResult numbers start at 1, while boxTrigger runs from 0 to 12.
  for (int i = 1; i <= 5; ++i) names.push_back("intro" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) names.push_back("missnote" + std::to_string(i));
  for (int i = 1; i <= 3; ++i) names.push_back("starResult" + std::to_string(i));
  for (int i = 0; i < 13; ++i) names.push_back("boxTrigger" + std::to_string(i));
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const std::string base = ContentDir() + "/Audio/" + name;
    // A .wav takes precedence; the .mp3 is tried only when no .wav can be read. WAVs are judged by
    // loudness, as a fraction of full scale, and mp3s by a length above five seconds.
    if (auto wav = Read(base + ".wav")) {
      EXPECT_GT(WavRms(*wav), 0.005);
    } else {
      auto mp3 = DecodeMp3(base + ".mp3");
      // DecodeMp3 also returns nothing for a file it cannot decode, so this stops on a damaged mp3
      // as well as on a missing one.
      ASSERT_TRUE(mp3.has_value()) << "neither .wav nor .mp3";
      EXPECT_GT(mp3->Seconds(), 5.0);
    }
  }
}

TEST(AudioContent, MenuMelodyIsAListOfChords) {
  auto melody = ReadJson(ContentDir() + "/bg_music_data.json");
  ASSERT_TRUE(melody.has_value());
  // The parsed object is not const, so a missing "notes" key yields null here and fails the array
  // check below.
  const Json& notes = (*melody)["notes"];
  ASSERT_TRUE(notes.is_array());
  ASSERT_FALSE(notes.empty());
  for (const auto& chord : notes) {
    ASSERT_TRUE(chord.is_array());
    ASSERT_FALSE(chord.empty());
    for (const auto& n : chord) {
      EXPECT_TRUE(n["note_id"].is_number_integer());
      EXPECT_TRUE(n["length"].is_number());
    }
  }
}

TEST(ArtContent, EveryPictureIsAReadablePng) {
  int count = 0;
  for (const auto& e : fs::recursive_directory_iterator(ContentDir() + "/Sprites")) {
    if (e.path().extension() != ".png") continue;
    ++count;
    cairo_surface_t* s = cairo_image_surface_create_from_png(e.path().c_str());
    // cairo returns an error surface instead of null when loading fails, so the status, the width
    // and the destroy call all work on a failed load too.
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << e.path();
    EXPECT_GT(cairo_image_surface_get_width(s), 0) << e.path();
    cairo_surface_destroy(s);
  }
  // An empty folder would otherwise pass, as the loop would check nothing.
  EXPECT_GT(count, 0);
}

// The floor strip the tap keys stand on (the stage pictures' lower band) is one plain colour
// across: a mark standing in it reads as a lane separator poking out of the keys' panel.
TEST(ArtContent, StageFloorsBehindTheTapKeysArePlain) {
  int stages = 0;
  for (const auto& e : fs::directory_iterator(ContentDir() + "/Sprites/Stages")) {
    const std::string file = (e.path() / "background.png").string();
    // Entries without a background picture are skipped; the count at the end makes sure that at
    // least one was examined.
    if (!fs::is_regular_file(file)) continue;
    ++stages;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << file;
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Rows are stride bytes apart, which can exceed the width times 4. The mask drops the top
    // byte, so only the colour is compared, not alpha.
    auto pixel = [&](int x, int y) {
      uint32_t p;
      std::memcpy(&p, data + y * stride + x * 4, 4);
      return p & 0xFFFFFFu;
    };
    int marks = 0;
    // Samples every fourth row between 72% and 80% of the height, across the middle three quarters
    // of the width. For a 1920x1080 picture that is y from 777 to 861 and x from 240 to 1679.
    for (int y = static_cast<int>(h * 0.72); y < static_cast<int>(h * 0.8); y += 4) {
      // The reference colour is taken anew for each row, so shading from top to bottom is allowed
      // and only a change along a row counts as a mark.
      const uint32_t floor = pixel(w / 2, y);
      for (int x = w / 8; x < w - w / 8; ++x) marks += pixel(x, y) != floor;
    }
    EXPECT_EQ(marks, 0) << file;
    cairo_surface_destroy(s);
  }
  EXPECT_GT(stages, 0);
}

TEST(ArtContent, NoteAndUiPicturesAreComplete) {
  std::vector<std::string> pictures;
  // Each of the four lanes needs eleven pictures: seven note and key shapes, the lane itself and
  // three press frames, such as Notes/tap_key_0_press_2.
  for (int l = 0; l < 4; ++l) {
    const std::string n = std::to_string(l);
    for (const char* p : {"note_", "note_op_", "long_body_", "long_body_op_", "long_end_",
                          "long_end_op_", "tap_key_"})
      pictures.push_back(std::string("Notes/") + p + n);
    pictures.push_back("Notes/lane_" + n);
    for (int f = 0; f < 3; ++f)
      pictures.push_back("Notes/tap_key_" + n + "_press_" + std::to_string(f));
  }
  for (const char* ui : {"health_bar_bg", "health_bar_fill", "button", "panel", "star",
                         "star_empty", "countdown_1", "countdown_2", "countdown_3", "countdown_go",
                         "icon_pause", "icon_home", "background_home", "background_menu"})
    pictures.push_back(std::string("UI/") + ui);
  pictures.push_back("Notes/tap_line");
  pictures.push_back("Notes/spark");
  for (const auto& p : pictures)
    EXPECT_TRUE(fs::is_regular_file(ContentDir() + "/Sprites/" + p + ".png")) << p;
}

TEST(CatalogueContent, IdListsMatchTheSongList) {
  const Json songs = SongList();
  auto cat = ReadJson(ContentDir() + "/Data/SongCatalogue.json");
  ASSERT_TRUE(cat.has_value());
  // The lists must match index for index; stopping on a size difference keeps the loop below
  // inside both.
  ASSERT_EQ((*cat)["listSongIds"].size(), songs.size());
  for (size_t i = 0; i < songs.size(); ++i) EXPECT_EQ((*cat)["listSongIds"][i], songs[i]["id"]);
  EXPECT_EQ((*cat)["listSongIdsDefaultUnlock"], Json::array({"tutorial"}));
  // News: built-in entries 2, 1, 3, 21, 22 and 4 (1-based), in this order.
  const int news[] = {2, 1, 3, 21, 22, 4};
  ASSERT_EQ((*cat)["listNewsSongIds"].size(), 6u);
  // The numbers are 1-based, so the first news id is songs[1], and the entry 22 needs a list of at
  // least 22 songs.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ((*cat)["listNewsSongIds"][i], songs[news[i] - 1]["id"]);
}

TEST(CatalogueContent, EverySongFindsItsDiscPicture) {
  auto discs = ReadJson(ContentDir() + "/Data/SongDiscAvatar.json");
  ASSERT_TRUE(discs.has_value());
  const Json& ids = (*discs)["listId"];
  const Json& pictures = (*discs)["listAvatar"];
  // The two lists are parallel: an id and its picture share an index. Pictures are given relative
  // to the content folder and without extension.
  ASSERT_EQ(ids.size(), pictures.size());
  for (const auto& p : pictures)
    EXPECT_TRUE(fs::is_regular_file(ContentDir() + "/" + p.get<std::string>() + ".png")) << p;
  for (const auto& song : SongList()) {
    const std::string id = song["id"];
    bool found = false;
    // A disc entry matches when it occurs anywhere inside the song id, so one entry can serve
    // several songs.
    for (const auto& f : ids) found = found || id.find(f.get<std::string>()) != std::string::npos;
    EXPECT_TRUE(found) << id;
  }
}

}  // namespace
}  // namespace content_test
