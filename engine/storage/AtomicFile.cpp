/*
 * Replaces a file by writing a uniquely named sibling, flushing it and renaming it over the
 * target, and reads whole files back as bytes. A failed step logs, removes the sibling and returns
 * false before the target has changed.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".".
std::string ParentDir(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool Fail(const std::string& what, const std::string& path) {
  Log::Error("Could not write " + path + ": " + what + " (" + std::strerror(errno) + ")");
  return false;
}

}  // namespace

bool AtomicFile::Write(const std::string& path, std::string_view bytes) {
  static std::atomic<unsigned> counter{0};
  if (path.empty() || path.back() == '/') {
    errno = EINVAL;
    return Fail("not a file path", path);
  }
  // Process id plus counter keeps concurrent writers, in this process or another, off each other's
  // temporary file.
  std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail("cannot create temporary file", path);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Logged before the cleanup, since close and unlink may overwrite the errno that Fail
      // reports.
      Fail("write failed", path);
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Flushed before the rename, or a crash could leave the new name on incomplete data.
  if (::fsync(fd) != 0) {
    Fail("flush failed", path);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail("close failed", path);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Fail("rename failed", path);
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(ParentDir(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  // An empty file sets failbit on buf, not badbit on in, so it gives an empty string, not nullopt.
  if (in.bad()) return std::nullopt;
  return buf.str();
}

}  // namespace engine
