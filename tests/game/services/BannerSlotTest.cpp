// Banner slots: each shows its own entry of the run's banner list, a slot without one hides, a
// tap opens only a safe link, and a failed request is asked again later in the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/json/Json.h"
#include "engine/platform/Browser.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "game/services/BannerAds.h"
#include "game/services/BannerSlot.h"

using namespace engine;

namespace {

class BannerSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::Open(tw.dataDir());
    // The banner list and the request flag are static, so they are reset before and after each
    // test to keep one from seeing another's.
    BannerAds::ResetRun();
    // The opener takes the browser's place and records each link. It captures this fixture, so
    // TearDown has to take it out again.
    Browser::SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    canvas = ui::CreateUiObject("Canvas");
  }
  void TearDown() override {
    BannerAds::ResetRun();
    Browser::SetOpener(nullptr);
    PlayerPrefs::Close();
  }
  static BannerData Entry(const std::string& slot, const std::string& url) {
    return {".Android", slot, url, "", "Caption " + slot};
  }

  vktest::TestWorld tw;
  GameObject* canvas = nullptr;
  std::vector<std::string> opened;
};

TEST_F(BannerSlotTest, AServersOverlongCaptionIsCutToWhatTheBannerShows) {
  // Grows to about 1 MiB of text with two- and three-byte characters, so a cut made by bytes could
  // land inside a character.
  std::string caption;
  while (caption.size() < (1u << 20)) caption += "B\xc3\xa0i h\xc3\xa1t m\xe1\xbb\x9bi ";
  Json entry = Json::Object();
  entry.Set("gameId", ".Android");
  entry.Set("adsId", "home");
  entry.Set("url", "https://vk.example/n");
  entry.Set("text", caption);
  Json list = Json::Array();
  list.Append(entry);
  Json doc = Json::Object();
  doc.Set("list", list);
  auto read = BannerDataList::FromJson(Json::Parse(doc.Dump()).View());
  ASSERT_TRUE(read && read->list.size() == 1);
  // Marks the list as already asked for, since the test puts the list in place itself.
  BannerAds::requested = true;
  BannerAds* home = banner_slot::Build(canvas->transform(), "home", {0, 0}, 400);
  BannerAds::bannerList = read->list;
  tw.Step(2);
  ASSERT_TRUE(home->applied);
  const std::string shown = home->text->text();
  // kMaxTextChars counts characters, not bytes; the validity check below shows that the cut left
  // no broken sequence at the end.
  EXPECT_EQ(utf8::Length(shown), BannerData::kMaxTextChars);
  EXPECT_EQ(shown.substr(0, 12), caption.substr(0, 12));
  EXPECT_TRUE(utf8::IsValid(shown));
}

TEST_F(BannerSlotTest, EachSlotShowsItsOwnEntryAndASlotWithoutOneHides) {
  // No app id configured: the slots' game id is ".Android".
  BannerAds::requested = true;
  BannerAds* home = banner_slot::Build(canvas->transform(), "home", {0, 0}, 400);
  BannerAds* result = banner_slot::Build(canvas->transform(), "result", {0, 200}, 400);
  BannerAds* other = banner_slot::Build(canvas->transform(), "other", {0, 400}, 400);
  // Switched on first so the check below sees the slot being hidden, not one that started hidden.
  other->gShow->SetActive(true);
  tw.Step();
  EXPECT_FALSE(home->applied);
  // The entries stand in the opposite order to the slots and none is for "other", so a match can
  // only come from the slot id.
  BannerAds::bannerList = std::vector<BannerData>{Entry("result", "https://vk.example/r"),
                                                  Entry("home", "http://vk.example/h")};
  tw.Step();
  // applied also turns true for the slot without an entry: it tells that the list was dealt with,
  // not that a banner shows.
  for (BannerAds* slot : {home, result, other}) EXPECT_TRUE(slot->applied) << slot->id;
  EXPECT_TRUE(home->gShow->activeSelf());
  EXPECT_EQ(home->text->text(), "Caption home");
  EXPECT_EQ(result->url, "https://vk.example/r");
  EXPECT_FALSE(other->gShow->activeSelf());

  result->OnClick();
  home->OnClick();  // plain http from the network is not opened
  EXPECT_EQ(opened, std::vector<std::string>{"https://vk.example/r"});
}

TEST_F(BannerSlotTest, AFailedRequestIsAskedAgainLaterInTheRun) {
  vktest::LogCapture log;
  banner_slot::Build(canvas->transform(), "home", {0, 0}, 400);
  banner_slot::Build(canvas->transform(), "result", {0, 200}, 400);
  tw.Step(2);
  // No backend is configured: the answer is a failure, once for both slots.
  EXPECT_EQ(log.Count("no banner list yet"), 1);
  // Half the retry time brings no second request. The full one after it makes 1.5 times the
  // interval, past the first retry but short of another.
  tw.RunFor(BannerAds::kRetrySeconds / 2);
  EXPECT_EQ(log.Count("no banner list yet"), 1);
  tw.RunFor(BannerAds::kRetrySeconds);
  EXPECT_EQ(log.Count("no banner list yet"), 2);
  EXPECT_FALSE(BannerAds::bannerList);
}

}  // namespace
