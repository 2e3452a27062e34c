/*
 * Hands out one shared texture per file and lets it go some frames after its last outside holder
 * does. A load reads just enough of the file to learn its size and leaves the decode to the
 * texture. The cache's own pointer counts as one, so a use count of 1 means nobody else holds the
 * texture. The state is one static object without a lock, so calls must not overlap across
 * threads.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageSize.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

struct Entry {
  std::shared_ptr<Texture> texture;
  int idleFrames = 0;  // frames in a row that only the cache held it
};

struct Cache {
  std::unordered_map<std::string, Entry> entries;
  float scale = 1;
};

Cache& C() {
  static Cache cache;
  return cache;
}

// The header is near the start of a PNG; a JPEG may put its size after a long preamble.
std::optional<PixelSize> ReadSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> head(4096);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than the buffer gives fewer bytes, and its short read also fails the stream,
  // which the check below relies on.
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (auto size = PeekImageSize(head.data(), head.size())) return size;
  if (!in) return std::nullopt;  // the whole file was read already
  head.insert(head.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return PeekImageSize(head.data(), head.size());
}

}  // namespace

std::shared_ptr<Texture> TextureCache::Load(const std::string& path) {
  if (!Resources::IsSafeResourcePath(path)) {
    Log::Warning("Content picture refused: '" + path + "'");
    return nullptr;
  }
  // The resolved file is the cache key, so "UI/panel" and "UI/panel.png" share one texture when
  // both lead to panel.png.
  const std::string file = Resources::ResolvePath(path, {"", ".png"});
  auto texture = file.empty() ? nullptr : LoadFile(file);
  if (!texture) Log::Warning("Content picture missing: " + path);
  return texture;
}

std::shared_ptr<Texture> TextureCache::LoadFile(const std::string& file) {
  Cache& c = C();
  if (auto it = c.entries.find(file); it != c.entries.end()) {
    // A picture picked up again gets its full idle time anew.
    it->second.idleFrames = 0;
    return it->second.texture;
  }
  auto size = ReadSize(file);
  if (!size) {
    Log::Warning("Texture: " + file + " is not a picture");
    return nullptr;
  }
  auto texture = Texture::FromFile(file, size->width, size->height, c.scale);
  // Failures are not stored, so the next call tries the file again.
  if (texture) c.entries[file] = Entry{texture, 0};
  return texture;
}

void TextureCache::SetTarget(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // The larger ratio wins, so neither side gets too few pixels: a 540x1200 target gives max(0.5,
  // 0.625) = 0.625. Textures already in the cache keep the scale they were loaded with.
  const float scale = std::max(static_cast<float>(width) / kArtScreenWidth,
                               static_cast<float>(height) / kArtScreenHeight);
  C().scale = std::min(1.0f, scale);
}

float TextureCache::decodeScale() {
  return C().scale;
}

void TextureCache::EndFrame() {
  auto& entries = C().entries;
  for (auto it = entries.begin(); it != entries.end();) {
    Entry& e = it->second;
    if (e.texture.use_count() > 1) {
      e.idleFrames = 0;
      // An entry survives kKeepFrames (30) idle calls in a row and is erased on the 31st.
      ++it;
    } else if (++e.idleFrames > kKeepFrames) {
      it = entries.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Trim() {
  std::erase_if(C().entries, [](auto& item) { return item.second.texture.use_count() <= 1; });
}

std::vector<std::string> TextureCache::files() {
  std::vector<std::string> out;
  for (const auto& [file, e] : C().entries) out.push_back(file);
  return out;
}

std::vector<std::string> TextureCache::drawnFiles() {
  // Drawing is what drops the CPU copy of a file's picture.
  std::vector<std::string> out;
  for (const auto& [file, e] : C().entries)
    if (e.texture->drawn()) out.push_back(file);
  return out;
}

std::size_t TextureCache::size() {
  return C().entries.size();
}

}  // namespace engine
