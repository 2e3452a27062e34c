/*
 * Shares by saving a picture and putting text on the clipboard. For a PNG, Share first checks the
 * source file, then tries to copy it into the folder PicturesFolder picks; a failed copy leaves
 * the outcome pointing at the source file. The text follows, so a missing picture ends the share
 * before the clipboard is touched.
 */
#include "engine/platform/ShareSheet.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/Clipboard.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

std::string& OverrideFolder() {
  static std::string dir;
  return dir;
}

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the user-dirs file.
std::string FromUserDirs(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string base = config && *config ? config : home + "/.config";
  std::ifstream in(base + "/user-dirs.dirs");
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    // Only lines that begin with the key count, which also passes over commented-out entries.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With home "/home/ann", the entry "$HOME/Pictures" loses its first five characters and
    // becomes "/home/ann/Pictures". A result that is still not absolute is skipped and the search
    // goes on.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return "";
}

std::string ReadBytes(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ok = !in.bad();
  return bytes.str();
}

// "VellumKeys-20261230-104512.png": every share keeps its own copy.
std::string CopyName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string("VellumKeys-") + stamp + ".png";
}

}  // namespace

std::string ShareSheet::PicturesFolder() {
  if (!OverrideFolder().empty()) return OverrideFolder();
  // A relative path in the variable is ignored, and the lookup moves on to the home folder.
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env == '/') return env;
  const std::string home = Home();
  if (home.empty()) return "";
  const std::string fromFile = FromUserDirs(home);
  return fromFile.empty() ? home + "/Pictures" : fromFile;
}

void ShareSheet::SetPicturesFolder(const std::string& dir) {
  OverrideFolder() = dir;
}

ShareOutcome ShareSheet::Share(const std::string& type, const std::string& text,
                               const std::string& imagePath) {
  ShareOutcome out;
  if (type == "image/png") {
    std::error_code ec;
    // The error-code overload returns false for an unreadable path where the other one would
    // throw.
    if (imagePath.empty() || !std::filesystem::is_regular_file(imagePath, ec)) {
      out.error = "no picture to share";
      Log::Warning("Share: no picture at " + imagePath);
      return out;
    }
    out.picture = imagePath;
    // The copy in the pictures folder is a convenience: the data folder's file stays valid.
    const std::string folder = PicturesFolder();
    if (!folder.empty() && Paths::EnsureDirectory(folder)) {
      bool read = false;
      const std::string bytes = ReadBytes(imagePath, read);
      const std::string copy = Paths::Join(folder, CopyName());
      // An empty read counts as a failure, so no empty picture is written to the folder.
      if (read && !bytes.empty() && AtomicFile::Write(copy, bytes)) {
        out.picture = copy;
      } else {
        Log::Warning("Share: could not copy the picture into " + folder);
      }
    }
  }
  // SetText returns false without a desktop clipboard even though the text is kept in the process,
  // so reading it back lets that case count as success.
  if (!text.empty()) out.textOnClipboard = Clipboard::SetText(text) || Clipboard::GetText() == text;
  out.shared = true;
  Log::Info("Share: " + type + (out.picture.empty() ? "" : " " + out.picture) +
            (text.empty() ? "" : ", text on the clipboard"));
  return out;
}

}  // namespace engine
