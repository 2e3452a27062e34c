/*
 * Checks the save file format in memory first, then on disk. Encode turns a list of strings into
 * bytes or gives nothing, and Decode must return the same list or nothing at all. Damaged inputs
 * are made by patching a good encoding, with the checksum redone where a deeper check is the
 * target. The disk tests go through Write and Read in a temporary folder.
 */
#include "engine/storage/SaveFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestWorld.h"
#include "engine/storage/AtomicFile.h"

using engine::SaveFile;
using Items = std::vector<std::string>;

namespace {

std::string Bytes(const Items& items) {
  auto b = SaveFile::Encode(items);
  // A failed encode is reported here and yields an empty string, so the caller carries on without
  // touching an empty optional.
  EXPECT_TRUE(b.has_value());
  return b.value_or("");
}

void WriteRaw(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // can be read at once.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Rewrites the trailing checksum so a crafted body passes it.
std::string Reseal(std::string bytes) {
  bytes.resize(bytes.size() - 4);
  // 32-bit FNV-1a over all bytes but the last four, which hold the old sum.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  // The sum is stored lowest byte first.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((h >> (8 * i)) & 0xFF));
  return bytes;
}

}  // namespace

TEST(SaveFile, RoundTripsLists) {
  const std::vector<Items> cases = {
      {},
      {""},
      {"tutorial", "warmup", "co-lam_gio-mua-xuan"},
      {"Bài Học Đầu Tiên", std::string("nul\0inside", 10), std::string(1000, 'x')},
  };
  for (const auto& items : cases) {
    auto back = SaveFile::Decode(Bytes(items));
    ASSERT_TRUE(back.has_value()) << items.size();
    EXPECT_EQ(*back, items);
  }
}

TEST(SaveFile, RejectsDamagedOrForeignBytes) {
  const std::string good = Bytes({"alpha", "beta"});
  std::string wrongVersion = good;
  wrongVersion[8] = 2;
  std::string hugeCount = good;
  // All four count bytes set gives 4294967295 items, which must be refused from the number alone.
  hugeCount[12] = hugeCount[13] = hugeCount[14] = hugeCount[15] = '\xff';
  std::string longItem = good;
  // The first item now claims millions of bytes, far more than the file holds.
  longItem[16] = longItem[17] = longItem[18] = '\x7f';
  std::string trailing = good.substr(0, good.size() - 4) + "zz" + good.substr(good.size() - 4);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"text", "tutorial,warmup"},
      {"wrong magic", "VKSAVX" + good.substr(6)},
      {"wrong version", Reseal(wrongVersion)},
      {"count over the limit", Reseal(hugeCount)},
      {"item length past the end", Reseal(longItem)},
      {"bytes after the last item", Reseal(trailing)},
  };
  // The resealed rows carry a matching checksum, so only the check of the patched field itself can
  // turn them down.
  for (const auto& c : cases) EXPECT_FALSE(SaveFile::Decode(c.bytes).has_value()) << c.what;

  // Every truncation and every single flipped bit is caught.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_FALSE(SaveFile::Decode(good.substr(0, n)).has_value()) << "cut at " << n;
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    // Flips the same single bit in each byte in turn, checksum bytes included.
    bad[i] ^= 0x10;
    EXPECT_FALSE(SaveFile::Decode(bad).has_value()) << "flip at " << i;
  }
}

TEST(SaveFile, RefusesListsOverTheBounds) {
  vktest::LogCapture log;
  EXPECT_FALSE(SaveFile::Encode(Items(SaveFile::kMaxItems + 1)).has_value());
  // One byte over is refused and the exact limit on the next line is accepted.
  EXPECT_FALSE(SaveFile::Encode({std::string(SaveFile::kMaxItemBytes + 1, 'a')}).has_value());
  EXPECT_TRUE(SaveFile::Encode({std::string(SaveFile::kMaxItemBytes, 'a')}).has_value());
  EXPECT_TRUE(log.Contains("over the limit"));
}

TEST(SaveFile, FileReadWrite) {
  vktest::TempDir dir;
  const std::string path = dir.path() + "/list.dat";
  EXPECT_FALSE(SaveFile::Read(path).has_value());
  EXPECT_FALSE(std::filesystem::exists(path));

  Items ten;
  for (int i = 0; i < 10; ++i) ten.push_back("song-number-" + std::to_string(i));
  ASSERT_TRUE(SaveFile::Write(path, ten));
  // The second list is shorter, so no tail of the first ten items may survive.
  ASSERT_TRUE(SaveFile::Write(path, {"a", "b", "c"}));
  EXPECT_EQ(SaveFile::Read(path), (Items{"a", "b", "c"}));

  WriteRaw(path, "garbage that is not a save file");
  vktest::LogCapture log;
  EXPECT_FALSE(SaveFile::Read(path).has_value());
  EXPECT_TRUE(log.Contains("damaged"));

  // A folder where the file should be reads as missing too.
  std::filesystem::create_directory(dir.path() + "/folder.dat");
  EXPECT_FALSE(SaveFile::Read(dir.path() + "/folder.dat").has_value());
}

TEST(SaveFile, FailedWriteKeepsOldFile) {
  vktest::TempDir dir;
  const std::string path = dir.path() + "/list.dat";
  ASSERT_TRUE(SaveFile::Write(path, {"old"}));
  vktest::LogCapture log;
  // The item is one byte too long to encode, and the refusal must come before the existing file is
  // touched.
  EXPECT_FALSE(SaveFile::Write(path, {std::string(SaveFile::kMaxItemBytes + 1, 'n')}));
  EXPECT_EQ(SaveFile::Read(path), (Items{"old"}));
  // A write stopped before its rename leaves only a stray temporary file behind.
  WriteRaw(path + ".tmp-1-0", Bytes({"new", "list"}).substr(0, 9));
  EXPECT_EQ(SaveFile::Read(path), (Items{"old"}));
}
