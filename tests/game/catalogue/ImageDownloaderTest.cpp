/*
 * Fetches pictures and JSON from a test server into the data folder and checks what can be read
 * back from there. Downloads answer through a callback while frames are stepped; the result sits
 * in an optional, so a callback that did not run differs from one that said false. Tests that need
 * a picture of their own copy the served catalogue, add the file and then start a world on that
 * folder. The failing cases also look for files that should not have been left behind.
 */
#include "game/catalogue/ImageDownloader.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "OnlineWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/render/DownloadedPicture.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "game/catalogue/ImagePackLoader.h"
#include "game/catalogue/OnlineServices.h"
#include "game/core/ImageLoading.h"

namespace {

namespace fs = std::filesystem;

// For tests that can do with the stock catalogue. The served folder is given when the world is
// built, so tests that add pictures to it use a world of their own.
class ImageDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(online.server().running()) << online.server().startError(); }
  std::optional<bool> Download(const std::string& url, const std::string& name,
                               const std::string& kind) {
    std::optional<bool> out;
    ImageDownloader::download(url, name, kind, [&](bool ok) { out = ok; });
    online.StepUntil([&] { return out.has_value(); });
    return out;
  }
  // Leftover temporary files anywhere under the data folder.
  int TemporaryFiles() {
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(online.dataDir()))
      if (e.path().string().find(".tmp") != std::string::npos) ++n;
    return n;
  }
  vktest::OnlineWorld online;
};

TEST_F(ImageDownloaderTest, APictureIsCachedAsPngAndLoadsWithTheServerStopped) {
  const std::string url = online.server().Url("/files/ca-si-linh_canh-dieu-bay.png");
  auto ok = Download(url, "image/cover", "image");
  ASSERT_TRUE(ok.has_value());
  EXPECT_TRUE(*ok);
  EXPECT_TRUE(ImageDownloader::isFileExist("image/cover"));
  auto bytes = engine::ReadFile(online.dataDir() + "/image/cover");
  ASSERT_TRUE(bytes.has_value());
  // The letters PNG stand at bytes 1 to 3 of the signature, after one byte that is no letter.
  EXPECT_EQ(bytes->substr(1, 3), "PNG");

  // Stopped before anything is loaded, so the sprite and the view below can only be filled from
  // the cached file.
  online.server().Stop();
  auto sprite = ImageDownloader::loadSprite("image/cover");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture->width(), 256);
  engine::GameObject* go = engine::GameObject::Create("View");
  auto* view = go->AddComponent<engine::ui::RawImage>();
  // A leading slash is accepted: "/image/cover" names the same cached file as "image/cover".
  EXPECT_TRUE(ImageDownloader::loadImage(view, "/image/cover"));
  EXPECT_TRUE(view->texture);

  // With the server gone a new download ends in a clear false, not in silence.
  auto again = Download(url, "image/other", "image");
  ASSERT_TRUE(again.has_value());
  EXPECT_FALSE(*again);
}

TEST(ImageDownloaderJpeg, AJpegPictureIsStoredAsPng) {
  vktest::TempDir catalogue;
  const std::string folder = catalogue.path() + "/served";
  vktest::OnlineWorld::CopyTestCatalogue(folder);
  SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(photo, nullptr);
  SDL_FillRect(photo, nullptr, SDL_MapRGBA(photo->format, 200, 120, 40, 255));
  ASSERT_EQ(IMG_SaveJPG(photo, (folder + "/files/photo.jpg").c_str(), 90), 0);
  SDL_FreeSurface(photo);
  ASSERT_TRUE(fs::exists(folder + "/files/photo.jpg"));
  // Shows that the copy brought the stock files too, so the world starts on a whole catalogue with
  // the photo added.
  ASSERT_TRUE(fs::exists(folder + "/files/banner-home.png"));

  vktest::OnlineWorld online(false, folder);
  ASSERT_TRUE(online.server().running()) << online.server().startError();
  std::optional<bool> ok;
  ImageDownloader::download(online.server().Url("/files/photo.jpg"), "image/photo", "image",
                            [&](bool r) { ok = r; });
  online.StepUntil([&] { return ok.has_value(); });
  ASSERT_TRUE(ok.value_or(false));
  auto bytes = engine::ReadFile(online.dataDir() + "/image/photo");
  ASSERT_TRUE(bytes.has_value());
  // What was sent is a JPEG, so a PNG signature in the cache means the picture was encoded anew
  // and not stored as it came.
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
  auto texture = ImageDownloader::loadTexture("image/photo");
  ASSERT_TRUE(texture);
  // Only the size is compared, as JPEG does not keep colours exactly.
  EXPECT_EQ(texture->width(), 64);
  EXPECT_EQ(texture->height(), 48);
}

TEST_F(ImageDownloaderTest, BadDownloadsEndFalseAndLeaveNoFile) {
  // Each row is wrong in one way, with its other fields usable, so a false answer points to the
  // reason named in the row.
  struct Case {
    std::string url;
    std::string name;
    const char* kind;
    const char* why;
  };
  auto& s = online.server();
  // The same host, port and file as a good address; only the scheme differs, so the refusal can
  // rest on nothing else.
  const std::string plain =
      "http://localhost:" + std::to_string(s.port()) + "/files/banner-home.png";
  const Case cases[] = {
      {s.Url("/files/fault-500"), "a.png", "image", "a 500 answer"},
      {s.Url("/files/fault-truncated.png"), "b.png", "image", "a body cut off"},
      {s.Url("/files/fault-big.png"), "c.png", "image", "a body over the cap"},
      {s.Url("/files/house_ads.json"), "d.png", "image", "not a picture"},
      {plain, "e.png", "image", "a plain-http address"},
      {s.Url("/files/banner-home.png"), "../escape.png", "image", "a path-like name"},
      {s.Url("/files/banner-home.png"), "f.png", "video", "an unknown kind"},
  };
  // The data folder sits in a folder of this test's own, so an escape would land where only
  // this test looks (and no file of an earlier run can be there).
  vktest::TempDir own;
  const std::string data = own.path() + "/data";
  fs::create_directories(data);
  const std::string before = engine::Paths::PersistentDataPath();
  engine::Paths::SetPersistentDataPath(data);
  for (const Case& c : cases) {
    auto ok = Download(c.url, c.name, c.kind);
    ASSERT_TRUE(ok.has_value()) << c.why << ": the callback never ran";
    EXPECT_FALSE(*ok) << c.why;
    // For "../escape.png" this path leads out of the data folder into the one above it, which the
    // check after the loop names directly.
    EXPECT_FALSE(fs::exists(data + "/" + c.name)) << c.why;
  }
  // Put back while the test's own folder still exists, so the global path is not left pointing
  // into it.
  engine::Paths::SetPersistentDataPath(before);
  EXPECT_FALSE(fs::exists(own.path() + "/escape.png"));
  // Searched from the folder above the data folder, so a temporary file written beside an escaped
  // name is counted as well.
  int temporary = 0;
  for (const auto& e : fs::recursive_directory_iterator(own.path()))
    if (e.path().string().find(".tmp") != std::string::npos) ++temporary;
  EXPECT_EQ(temporary, 0);
}

TEST_F(ImageDownloaderTest, BackendPictureNamesResolveAgainstTheFileStore) {
  // A bare name is joined to the file store's address and a full https address comes back
  // unchanged. A path-like name and a plain-http address give an empty string, so there is nothing
  // to fetch.
  EXPECT_EQ(ImageDownloader::FileStoreUrl("banner-home.png"),
            online.server().Url("/files/banner-home.png"));
  EXPECT_EQ(ImageDownloader::FileStoreUrl("https://cdn.example.net/a.png"),
            "https://cdn.example.net/a.png");
  EXPECT_EQ(ImageDownloader::FileStoreUrl("../secret"), "");
  EXPECT_EQ(ImageDownloader::FileStoreUrl("http://cdn.example.net/a.png"), "");
  auto ok = Download(ImageDownloader::FileStoreUrl("banner-home.png"), "image/home", "image");
  EXPECT_TRUE(ok.value_or(false));
}

TEST_F(ImageDownloaderTest, JsonIsStoredAsItCameAndAnExistingFileIsKept) {
  const std::string url = online.server().Url("/files/house_ads.json");
  auto ok = Download(url, "house_ads.json", "json");
  ASSERT_TRUE(ok.value_or(false));
  EXPECT_NE(ImageDownloader::loadText("house_ads.json").find("img_url"), std::string::npos);

  // The file is there before the download starts, with a text unlike the server's, so an overwrite
  // would show.
  ASSERT_TRUE(ImageDownloader::writeText("keep.json", "mine"));
  ImageDownloader::download(url, "keep.json", "json");
  // The download above has no callback to wait for, so half a second of frames gives an overwrite
  // time to happen before the file is read.
  online.StepFor(0.5);
  EXPECT_EQ(ImageDownloader::loadText("keep.json"), "mine");
}

TEST_F(ImageDownloaderTest, CacheReadsOfMissingEmptyAndHugePictures) {
  vktest::LogCapture log;
  EXPECT_EQ(ImageDownloader::loadText("missing.json"), "");
  // A missing file is logged, once. The empty file below gives no sprite either, but without a
  // word in the log.
  EXPECT_EQ(log.Count("cannot read"), 1);
  log.Clear();
  ASSERT_TRUE(ImageDownloader::writeText("empty.png", ""));
  EXPECT_FALSE(ImageDownloader::loadSprite("empty.png"));
  EXPECT_TRUE(log.lines().empty());
  // A PNG header that asks for 20000 x 20000 pixels is refused before decoding.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0N \0\0N \x08\x06\0\0\0", 29);
  // The length 29 is passed to the string because the header holds zero bytes, at which a plain C
  // string would end. No pixel data follows, so the size in the header has to be enough to refuse
  // it: at four bytes a pixel, 20000 x 20000 would take 1.6 billion bytes.
  EXPECT_FALSE(ImageDownloader::DecodePicture(huge, "huge"));
  EXPECT_TRUE(log.Contains("20000x20000"));
  EXPECT_FALSE(ImageDownloader::writeText("../up.json", "x"));
  // A slash in front does not hide the step out of the folder that follows it.
  EXPECT_FALSE(ImageDownloader::isFileExist("/../config.json"));
}

TEST_F(ImageDownloaderTest, ADownloadNeverTakesTheNameOfTheGamesOwnFiles) {
  // Besides the plain names this tries a leading slash, a log with a number at its end, another
  // letter case, and an own file's name used as a folder, which would stand where that file goes.
  for (const char* name : {"config.json", "/remote_config.json", "prefs.sqlite3", "vellumkeys.log",
                           "analytics.jsonl.1", "Config.json", "config.json/x.png"}) {
    vktest::LogCapture log;
    EXPECT_FALSE(ImageDownloader::writeText(name, "{}")) << name;
    EXPECT_TRUE(log.Contains("one of the game's own files")) << name;
  }
  // Nor of the player's share picture, however the server spells it.
  const std::string share = online.dataDir() + "/VellumKeys.png";
  // Written past the downloader, which would refuse this name itself.
  ASSERT_TRUE(engine::AtomicFile::Write(share, "the player's picture"));
  const std::string url = online.server().Url("/files/banner-home.png");
  for (const char* name : {"VellumKeys.png", "/vellumkeys.png"}) {
    EXPECT_FALSE(Download(url, name, "image").value_or(false)) << name;
    // For the first name the file is on the disk, and the answer still has to be false: the
    // downloader does not admit to a file that is not its own.
    EXPECT_FALSE(ImageDownloader::isFileExist(name)) << name;
  }
  EXPECT_EQ(engine::ReadFile(share).value_or(""), "the player's picture");
  // A song's own name that only starts like one is fine.
  EXPECT_TRUE(ImageDownloader::writeText("config-cover.json", "{}"));
}

TEST_F(ImageDownloaderTest, ImagePackLoaderShowsTheCachedTestPicture) {
  const std::string url = online.server().Url("/files/banner-home.png");
  // The loader is given no name below, so the picture has to be cached under the one it looks for.
  ASSERT_TRUE(Download(url, "test.png", "image").value_or(false));
  vktest::LogCapture log;
  auto* loader = engine::GameObject::Create("Pack")->AddComponent<ImagePackLoader>();
  // One frame has to be enough, since the picture is already in the cache and no request needs to
  // be waited for.
  online.test().Step();
  EXPECT_TRUE(loader->loaded);
  EXPECT_TRUE(log.Contains("Load image:True"));
}

TEST_F(ImageDownloaderTest, ImageLoadFetchesThroughTheWebClient) {
  OnlineServices::Reset();
  OnlineServices::EnsureStarted();
  engine::GameObject* go = engine::GameObject::Create("Picture");
  auto* raw = go->AddComponent<engine::ui::RawImage>();
  // Success and failure come through separate callbacks. The waits below end on either, so a
  // failure is seen at once and not as a timeout.
  bool done = false, failed = false;
  go->AddComponent<engine::ui::LayoutElement>();
  raw->StartRoutine(ImageLoading::ImageLoad(
      raw, online.server().Url("/files/banner-home.png"), [&] { done = true; },
      [&] { failed = true; }, false));
  online.StepUntil([&] { return done || failed; });
  EXPECT_TRUE(done);
  ASSERT_TRUE(raw->texture);
  EXPECT_EQ(raw->texture->width(), 512);

  // Both flags are cleared, or the second wait would end at once on the first picture's success.
  done = failed = false;
  raw->StartRoutine(ImageLoading::ImageLoad(
      raw, online.server().Url("/files/fault-big.png"), [&] { done = true; },
      [&] { failed = true; }, false));
  online.StepUntil([&] { return done || failed; });
  EXPECT_TRUE(failed);
  OnlineServices::Reset();
  // The fetcher is global and would outlive this test's world, so it is taken out before the next
  // test.
  ImageLoading::SetFetcher(nullptr);
}

// A PNG whose header passes (64 x 64) and whose data does not decode, from each way a
// picture comes in: the decoder's failure ends each one false, with no file, and (under the
// sanitizers) nothing of the decoder's error left behind on its threads.
TEST(ImageDownloaderBroken, AnUndecodablePictureEndsFalseWhereverItComesFrom) {
  vktest::TempDir catalogue;
  const std::string folder = catalogue.path() + "/served";
  vktest::OnlineWorld::CopyTestCatalogue(folder);
  // A well-formed start followed by filler where compressed pixels should be, so checks of the
  // signature and the size pass and only the decoder can fail. The length is given because of the
  // zero bytes in the header.
  const std::string broken =
      std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0@\0\0\0@\x08\x06\0\0\0", 29) +
      "\xde\xad\xbe\xef\0\0\0\x10IDAT" + std::string(64, '\x5a');
  // The stream is a temporary and closes at the end of this statement, so the file is whole before
  // the server starts.
  std::ofstream(folder + "/files/broken.png", std::ios::binary) << broken;
  vktest::OnlineWorld online(false, folder);
  ASSERT_TRUE(online.server().running()) << online.server().startError();
  const std::string url = online.server().Url("/files/broken.png");
  vktest::LogCapture log;

  std::optional<bool> stored;
  ImageDownloader::download(url, "image/broken", "image", [&](bool ok) { stored = ok; });
  ASSERT_TRUE(online.StepUntil([&] { return stored.has_value(); }));
  EXPECT_FALSE(*stored);
  EXPECT_FALSE(fs::exists(online.dataDir() + "/image/broken"));
  EXPECT_TRUE(log.Contains("does not decode"));

  // The optional tells whether the callback ran, the pointer inside whether there is a texture. A
  // broken picture has to give a set optional holding null.
  std::optional<std::shared_ptr<engine::Texture>> loaded;
  ImageDownloader::LoadImgFromURL(url, [&](std::shared_ptr<engine::Texture> t) { loaded = t; });
  ASSERT_TRUE(online.StepUntil([&] { return loaded.has_value(); }));
  EXPECT_FALSE(*loaded);

  OnlineServices::Reset();
  OnlineServices::EnsureStarted();
  engine::GameObject* go = engine::GameObject::Create("Picture");
  auto* raw = go->AddComponent<engine::ui::RawImage>();
  bool done = false, failed = false;
  raw->StartRoutine(ImageLoading::ImageLoad(
      raw, url, [&] { done = true; }, [&] { failed = true; }, false));
  ASSERT_TRUE(online.StepUntil([&] { return done || failed; }));
  EXPECT_TRUE(failed);
  OnlineServices::Reset();
  ImageLoading::SetFetcher(nullptr);

  // The same bytes already in the cache: drawn clear at the size promised, whether a worker
  // decoded them first or this thread did.
  ASSERT_TRUE(engine::AtomicFile::Write(online.dataDir() + "/cached-broken.png", broken));
  // The first pass reads the pixel straight away; the second steps 0.2 seconds of frames first,
  // which gives a background decode time to finish.
  for (int wait : {0, 1}) {
    // Cleared in each pass, so the second one has to log the failure itself and cannot pass on the
    // first one's line.
    log.Clear();
    auto texture = ImageDownloader::loadTexture("cached-broken.png");
    // A texture comes back even for broken data, since the header already gives its size; the
    // failure shows only once pixels are needed.
    ASSERT_TRUE(texture);
    if (wait) online.StepFor(0.2);
    // Alpha 0: the place of the picture stays see-through.
    EXPECT_EQ(texture->image().GetPixel(10, 10).a, 0) << wait;
    EXPECT_TRUE(log.Contains("no longer decodes")) << wait;
  }
}

// A server's picture far bigger than a screen: held (and cached) no larger than a screen
// shows, decoded off the frame; one past the side limit is refused before it is decoded.
TEST(ImageDownloaderHuge, APictureOf4096SquareIsShrunkAndOnePastTheLimitRefused) {
  vktest::TempDir catalogue;
  const std::string folder = catalogue.path() + "/served";
  vktest::OnlineWorld::CopyTestCatalogue(folder);
  // One picture is exactly at the limit, the other one pixel past it. The strip has only 4097 x 8
  // = 32,776 pixels against 16,777,216 in the square, so it is the length of a side that refuses
  // it and not the area.
  for (auto [name, w, h] : {std::tuple{"square.png", 4096, 4096}, {"strip.png", 4097, 8}}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 90, 200, 255));
    ASSERT_EQ(IMG_SavePNG(s, (folder + "/files/" + name).c_str()), 0);
    SDL_FreeSurface(s);
  }
  vktest::OnlineWorld online(false, folder);
  ASSERT_TRUE(online.server().running()) << online.server().startError();
  // A limit for the short side, used below on the longer one as well: the picture is square, so
  // both sides are equal.
  const int most = engine::kDownloadedShortSide;

  std::optional<bool> stored;
  ImageDownloader::download(online.server().Url("/files/square.png"), "image/square", "image",
                            [&](bool ok) { stored = ok; });
  // A longer wait than for the small pictures, as more than 16 million pixels have to be fetched,
  // decoded and shrunk.
  ASSERT_TRUE(online.StepUntil([&] { return stored.has_value(); }, 30));
  ASSERT_TRUE(*stored);
  auto cached = ImageDownloader::loadTexture("image/square");
  ASSERT_TRUE(cached);
  EXPECT_LE(std::max(cached->pixelWidth(), cached->pixelHeight()), most);
  // The picture has one flat colour, which shrinking does not change, so an exact match can be
  // asked for and swapped channels would show.
  EXPECT_EQ(cached->image().GetPixel(5, 5), engine::Color::FromBytes(30, 90, 200, 255));

  std::optional<std::shared_ptr<engine::Texture>> loaded;
  // The second way in hands over a texture without naming a cache file, and the same size limit
  // has to hold there.
  ImageDownloader::LoadImgFromURL(online.server().Url("/files/square.png"),
                                  [&](std::shared_ptr<engine::Texture> t) { loaded = t; });
  ASSERT_TRUE(online.StepUntil([&] { return loaded.has_value(); }, 30));
  ASSERT_TRUE(*loaded);
  EXPECT_LE(std::max((*loaded)->pixelWidth(), (*loaded)->pixelHeight()), most);

  vktest::LogCapture log;
  // Emptied first, or the wait below would end at once on the square picture's answer.
  stored.reset();
  ImageDownloader::download(online.server().Url("/files/strip.png"), "image/strip", "image",
                            [&](bool ok) { stored = ok; });
  ASSERT_TRUE(online.StepUntil([&] { return stored.has_value(); }));
  EXPECT_FALSE(*stored);
  EXPECT_TRUE(log.Contains("4097x8 pixels, more than 4096 a side"));
  EXPECT_FALSE(fs::exists(online.dataDir() + "/image/strip"));
}

}  // namespace
