/*
 * Turns a list of strings into one checksummed block of bytes and back, with file access layered
 * on top. Write passes what Encode builds to AtomicFile, and stops when Encode refuses the list.
 * Read screens the path with stat, loads the bytes and gives them to Decode, which checks size,
 * magic and checksum before walking the items with Reader. The two directions mirror each other
 * field by field, so a layout change must be made in both.
 */
#include "engine/storage/SaveFile.h"

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

// The explicit length is needed because the magic holds a NUL, where a length taken from the C
// string would stop after six bytes.
constexpr std::string_view kMagic{"VKSAVE\0\1", 8};

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t Fnv1a(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Reads forward through a byte range; every read is bounds-checked.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool U32(std::uint32_t* v) {
    // pos_ never passes the end, so this subtraction cannot wrap; testing pos_ + n against the
    // size could overflow for a huge n.
    if (bytes_.size() - pos_ < 4) return false;
    *v = 0;
    for (int i = 0; i < 4; ++i)
      *v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool Bytes(std::size_t n, std::string_view* out) {
    if (bytes_.size() - pos_ < n) return false;
    *out = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  std::size_t pos() const { return pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::string> SaveFile::Encode(const std::vector<std::string>& items) {
  if (items.size() > kMaxItems) {
    Log::Error("Save file: " + std::to_string(items.size()) + " items is over the limit of " +
               std::to_string(kMaxItems));
    return std::nullopt;
  }
  // The 12 bytes are version, count and checksum. A list holding only "abc" takes 8 + 12 + 4 + 3 =
  // 27 bytes.
  std::size_t total = kMagic.size() + 12;
  for (const auto& item : items) {
    if (item.size() > kMaxItemBytes) {
      Log::Error("Save file: an item of " + std::to_string(item.size()) +
                 " bytes is over the limit of " + std::to_string(kMaxItemBytes));
      return std::nullopt;
    }
    total += 4 + item.size();
  }
  if (total > kMaxFileBytes) {
    Log::Error("Save file: " + std::to_string(total) + " bytes is over the limit of " +
               std::to_string(kMaxFileBytes));
    return std::nullopt;
  }
  std::string out;
  out.reserve(total);
  out.append(kMagic);
  PutU32(out, kVersion);
  PutU32(out, static_cast<std::uint32_t>(items.size()));
  for (const auto& item : items) {
    PutU32(out, static_cast<std::uint32_t>(item.size()));
    out.append(item);
  }
  // The hash is computed before PutU32 appends, so it covers everything up to but excluding
  // itself.
  PutU32(out, Fnv1a(out));
  return out;
}

std::optional<std::vector<std::string>> SaveFile::Decode(std::string_view bytes) {
  if (bytes.size() > kMaxFileBytes || bytes.size() < kMagic.size() + 12) return std::nullopt;
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  // The last four bytes are the stored checksum; the rest is what Encode hashed.
  std::string_view body = bytes.substr(0, bytes.size() - 4);
  Reader tail(bytes.substr(bytes.size() - 4));
  std::uint32_t checksum = 0;
  if (!tail.U32(&checksum) || checksum != Fnv1a(body)) return std::nullopt;

  Reader r(body.substr(kMagic.size()));
  std::uint32_t version = 0, count = 0;
  if (!r.U32(&version) || version != kVersion) return std::nullopt;
  if (!r.U32(&count) || count > kMaxItems) return std::nullopt;
  std::vector<std::string> items;
  items.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t len = 0;
    std::string_view item;
    // The length is bounded first, then Bytes checks that this much is really left, so a wrong
    // length ends the decode instead of reading past the body.
    if (!r.U32(&len) || len > kMaxItemBytes || !r.Bytes(len, &item)) return std::nullopt;
    items.emplace_back(item);
  }
  // Nothing may follow the last item.
  if (r.pos() != body.size() - kMagic.size()) return std::nullopt;
  return items;
}

bool SaveFile::Write(const std::string& path, const std::vector<std::string>& items) {
  auto bytes = Encode(items);
  if (!bytes) {
    Log::Error("Save file " + path + " not written");
    return false;
  }
  return AtomicFile::Write(path, *bytes);
}

std::optional<std::vector<std::string>> SaveFile::Read(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // Checked before loading, so a directory or an oversized file is refused without reading its
  // contents.
  if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) > kMaxFileBytes) {
    Log::Warning("Save file " + path + " is not a save file; read as empty");
    return std::nullopt;
  }
  auto bytes = ReadFile(path);
  if (!bytes) return std::nullopt;
  auto items = Decode(*bytes);
  if (!items) Log::Warning("Save file " + path + " is damaged or of another format; read as empty");
  return items;
}

}  // namespace engine
