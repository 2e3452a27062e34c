#pragma once
// An append-only text file of bounded size, opened only when it is a regular
// file (never blocking on a FIFO or writing into a device). Past its cap the
// file becomes `path + ".1"` (replacing the previous one) and a new one starts.
// One that keeps the run's head moves a file to ".1" only until a file holding
// lines of this opening has gone there; after that the current file starts
// again instead, so the first lines (how the run began) stay, and the last.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class CappedLogFile {
 public:
  CappedLogFile() = default;
  explicit CappedLogFile(bool keepRunHead) : keepRunHead_(keepRunHead) {}
  CappedLogFile(const CappedLogFile&) = delete;
  CappedLogFile& operator=(const CappedLogFile&) = delete;
  ~CappedLogFile();

  // False (with *why filled) when the path cannot be opened or is not a regular file.
  bool Open(const std::string& path, std::size_t maxBytes, std::string* why = nullptr);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Writes all of `text` or reports false (disk full, file gone, ...).
  bool Append(std::string_view text, std::string* why = nullptr);

  static std::string PreviousPath(const std::string& path) { return path + ".1"; }

 private:
  bool Rotate(std::string* why);
  bool OpenFile(const std::string& path, std::string* why);

  bool keepRunHead_ = false;
  bool headKept_ = false;    // ".1" holds this opening's first lines
  std::size_t written_ = 0;  // bytes this opening wrote into the current file
  int fd_ = -1;
  std::string path_;
  std::size_t maxBytes_ = 0;
  std::size_t size_ = 0;
};

}  // namespace engine
