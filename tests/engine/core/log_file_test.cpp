// What the log does with hostile messages, special files and a full disk.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FullDisk.h"
#include "TestWorld.h"
#include "engine/core/CappedLogFile.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace {

// Checks the text cleaning directly, then sends messages through the static engine::Log into a
// file in a temporary directory and reads back what reached the disk. Log settings are shared by
// the whole process, so the fixture silences the console before a test, then closes the file and
// restores the cap after it. Tests that read a log close it first, so the file is complete.
struct SafeCase {
  const char* name;
  std::string in;
  std::string out;
};

class LogSafeTextTest : public ::testing::TestWithParam<SafeCase> {};

TEST_P(LogSafeTextTest, KeepsEveryMessageOnOneReadableLine) {
  EXPECT_EQ(engine::LogSafeText(GetParam().in), GetParam().out);
}

// Control characters turn into visible escapes, and each invalid UTF-8 byte turns into one U+FFFD,
// written EF BF BD. The overlong pair and the three-byte surrogate therefore give five of them.
// The NUL case passes its length because a plain C string would end at the NUL. Some literals are
// split because a following b would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Messages, LogSafeTextTest,
    ::testing::Values(SafeCase{"plain", "Load song tutorial", "Load song tutorial"},
                      SafeCase{"vietnamese", "Bài hát: Hà Nội", "Bài hát: Hà Nội"},
                      SafeCase{"forged_line", "x\n2026-01-01 00:00:00 [ERROR] forged",
                               "x\\n2026-01-01 00:00:00 [ERROR] forged"},
                      SafeCase{"nul", std::string("a\0b", 3), "a\\x00b"},
                      SafeCase{"controls", "\r\t\x1b[31m\x7f", "\\r\\t\\x1b[31m\\x7f"},
                      SafeCase{"bad_utf8",
                               "a\xff"
                               "b\xc3",
                               "a\xEF\xBF\xBD"
                               "b\xEF\xBF\xBD"},
                      SafeCase{"overlong_and_surrogate", "\xc0\xaf\xed\xa0\x80",
                               "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened reads as an empty string, so a search in it finds nothing.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetConsole(false); }
  // Runs before the dir member is destroyed, so the log is closed while its directory still
  // exists.
  void TearDown() override {
    engine::Log::CloseFile();
    engine::Log::SetFileCap(engine::Log::kDefaultFileCap);
  }
  std::string Path(const char* name) const { return dir.path() + "/" + name; }
  vktest::TempDir dir;
};

TEST_F(LogFileTest, ANewlineInAValueCannotForgeALine) {
  engine::Log::OpenFile(Path("vellumkeys.log"));
  engine::Log::Info("Load song x\n2026-01-01 00:00:00 [ERROR] forged");
  engine::Log::CloseFile();
  const std::string text = [&] {
    std::string t;
    FILE* f = std::fopen(Path("vellumkeys.log").c_str(), "r");
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, f)) t.append(buf, n);
    std::fclose(f);
    return t;
  }();
  // The one newline allowed is the log's own line ending; the one inside the message must have
  // been escaped.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST_F(LogFileTest, PastItsCapTheFileRotatesToOnePreviousFile) {
  engine::Log::SetFileCap(4096);
  const std::string log = Path("vellumkeys.log");
  engine::Log::OpenFile(log);
  // These lines come to over 18,000 bytes, more than four times the cap, so the file has to rotate
  // more than once.
  for (int i = 0; i < 400; ++i)
    engine::Log::Info("line " + std::to_string(i) + std::string(40, 'x'));
  engine::Log::CloseFile();
  EXPECT_LE(std::filesystem::file_size(log), 4096u);
  EXPECT_LE(std::filesystem::file_size(engine::CappedLogFile::PreviousPath(log)), 4096u);
  EXPECT_FALSE(std::filesystem::exists(log + ".2"));
}

// A run that logs far past the cap, opened on the last run's full log: how it began
// is still there, and how it ended.
TEST_F(LogFileTest, ALongRunKeepsItsFirstAndLastLines) {
  engine::Log::SetFileCap(4096);
  const std::string log = Path("vellumkeys.log");
  engine::Log::OpenFile(log);
  // At least 4900 bytes, which is past the cap, so this run starts with a full log and a previous
  // file already there.
  for (int i = 0; i < 100; ++i) engine::Log::Info("last run " + std::string(40, 'x'));
  engine::Log::CloseFile();
  engine::Log::OpenFile(log);
  engine::Log::Info("this run starts");
  for (int i = 0; i < 1000; ++i)
    engine::Log::Info("line " + std::to_string(i) + std::string(40, 'x'));
  engine::Log::CloseFile();
  const std::string previous = engine::CappedLogFile::PreviousPath(log);
  // Over 45,000 bytes follow this line, many times the cap. If every rotation replaced the
  // previous file with the current one, the line would have been lost.
  EXPECT_NE(FileText(previous).find("this run starts"), std::string::npos);
  // The x ends the number, so this matches the last message and nothing else.
  EXPECT_NE(FileText(log).find("line 999x"), std::string::npos);
  EXPECT_LE(std::filesystem::file_size(log), 4096u);
  EXPECT_LE(std::filesystem::file_size(previous), 4096u);
}

// A server's answer of megabytes reaching a message: one bounded line that says its size.
TEST_F(LogFileTest, AHugeMessageIsCutToOneBoundedLine) {
  vktest::LogCapture capture;
  const std::string huge = "answer: " + std::string(3800000, 'a') + "\xc3\xa0 end";
  engine::Log::Info(huge);
  // One byte short of the limit plus a two-byte letter: a cut at exactly the limit would keep C3
  // and lose A0.
  const std::string vietnamese = std::string(engine::Log::kMaxMessageBytes - 1, 'a') + "\xc3\xa0";
  engine::Log::Info(vietnamese);  // the cut falls inside the last letter
  ASSERT_EQ(capture.lines().size(), 2u);
  const std::string& first = capture.lines()[0];
  EXPECT_LE(first.size(), engine::Log::kMaxMessageBytes + 64);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(first.rfind("answer: aaa", 0), 0u);
  EXPECT_NE(first.find("(" + std::to_string(huge.size()) + " bytes in all)"), std::string::npos);
  const std::string& second = capture.lines()[1];
  // A letter cut in half would be invalid UTF-8 and would show up as U+FFFD.
  EXPECT_EQ(second.find("\xEF\xBF\xBD"), std::string::npos) << "a letter was split";
  EXPECT_EQ(second.substr(0, engine::Log::kMaxMessageBytes - 1),
            vietnamese.substr(0, engine::Log::kMaxMessageBytes - 1));
}

TEST_F(LogFileTest, AFifoOrADeviceIsRefusedWithoutWaiting) {
  const std::string fifo = Path("vellumkeys.log");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A plain fopen would block here until some reader opened the FIFO.
  engine::Log::OpenFile(fifo);
  // An empty path means that no log file is open.
  EXPECT_EQ(engine::Log::FilePath(), "");
  // With a reader present it opens, but is still no regular file.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  engine::CappedLogFile file;
  std::string why;
  // The reader lets an open for writing succeed, so the refusal has to come from checking the
  // file's type.
  EXPECT_FALSE(file.Open(fifo, 0, &why));
  EXPECT_EQ(why, "not a regular file");
  ::close(reader);
  EXPECT_FALSE(file.Open("/dev/null", 0, &why));
}

TEST_F(LogFileTest, AFullDiskIsNoticedOnceAndLinesFlowAgainAfter) {
  const std::string log = Path("vellumkeys.log");
  engine::Log::OpenFile(log);
  engine::Log::Info("before");
  {
    // Takes the log's present size and lasts until the end of this block, so the next message is
    // written after it is gone.
    vktest::FullDisk full(std::filesystem::file_size(log));
    engine::Log::Info("lost 1");
    EXPECT_TRUE(engine::Log::FileFailing());
    engine::Log::Info("lost 2");
  }
  engine::Log::Info("after");
  // One successful write is enough to clear the failing state.
  EXPECT_FALSE(engine::Log::FileFailing());
  engine::Log::CloseFile();
  std::string text;
  FILE* f = std::fopen(log.c_str(), "r");
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, f)) text.append(buf, n);
  std::fclose(f);
  EXPECT_NE(text.find("before"), std::string::npos);
  EXPECT_NE(text.find("after"), std::string::npos);
  // Lines that failed are dropped for good, not kept and written later.
  EXPECT_EQ(text.find("lost"), std::string::npos);
}

}  // namespace
