/*
 * Provides the temporary folder, log capture and manually clocked world that tests build on.
 */
#include "TestWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Paths.h"
#include "engine/time/Time.h"

namespace vktest {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vktest-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  char* made = mkdtemp(buf.data());
  path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing a filesystem error out of a
  // destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  id_ = engine::Log::AddListener(
      [this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  engine::Log::RemoveListener(id_);
}

bool LogCapture::Contains(const std::string& fragment) const {
  return Count(fragment) > 0;
}

int LogCapture::Count(const std::string& fragment) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}

TestWorld::TestWorld(double step) {
  engine::Log::SetConsole(std::getenv("VK_TEST_LOG") != nullptr);
  // Set before the world is built, so that whatever starts with it already sees the private
  // folder.
  engine::Paths::SetPersistentDataPath(data_.path());
  world_ = std::make_unique<engine::World>(std::make_unique<engine::ManualClock>(step));
}

TestWorld::~TestWorld() {
  world_.reset();
}

}  // namespace vktest
