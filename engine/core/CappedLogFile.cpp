/*
 * Append checks the cap before it writes and calls Rotate when the text would pass it. Rotate
 * either truncates in place or renames the file and goes through OpenFile again. size_ covers the
 * whole current file, including bytes found at opening, while written_ counts only this opening's
 * bytes.
 */
#include "engine/core/CappedLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

void Fill(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

}  // namespace

CappedLogFile::~CappedLogFile() {
  Close();
}

bool CappedLogFile::Open(const std::string& path, std::size_t maxBytes, std::string* why) {
  Close();
  maxBytes_ = maxBytes;
  // Reset here and not in OpenFile, because Rotate also calls OpenFile and must keep this flag.
  headKept_ = false;
  return OpenFile(path, why);
}

bool CappedLogFile::OpenFile(const std::string& path, std::string* why) {
  // O_NONBLOCK: opening a FIFO must not wait for a reader; it is refused below.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    Fill(why, std::strerror(errno));
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    Fill(why, "not a regular file");
    return false;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
  path_ = path;
  size_ = static_cast<std::size_t>(st.st_size);
  written_ = 0;
  return true;
}

void CappedLogFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool CappedLogFile::Rotate(std::string* why) {
  if (keepRunHead_ && headKept_) {
    // The run's first lines are in the previous file: only its middle goes.
    if (::ftruncate(fd_, 0) != 0) {
      Fill(why, std::strerror(errno));
      return false;
    }
    // No seek is needed: with O_APPEND the next write lands at the new end.
    size_ = 0;
    written_ = 0;
    return true;
  }
  // Must be read before OpenFile zeroes written_. A file holding only older lines does not count
  // as the head.
  headKept_ = written_ > 0;
  ::close(fd_);
  fd_ = -1;
  std::rename(path_.c_str(), PreviousPath(path_).c_str());
  std::string path = path_;
  return OpenFile(path, why);
}

bool CappedLogFile::Append(std::string_view text, std::string* why) {
  if (fd_ < 0) {
    Fill(why, "not open");
    return false;
  }
  // With a cap of 100 and 90 bytes present, 10 more fit and 11 rotate. A cap of 0 means no limit,
  // and an empty file takes even an oversized text.
  if (maxBytes_ > 0 && size_ > 0 && size_ + text.size() > maxBytes_ && !Rotate(why)) return false;
  while (!text.empty()) {
    ssize_t n = ::write(fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fill(why, n < 0 ? std::strerror(errno) : "nothing written");
      return false;
    }
    size_ += static_cast<std::size_t>(n);
    written_ += static_cast<std::size_t>(n);
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace engine
