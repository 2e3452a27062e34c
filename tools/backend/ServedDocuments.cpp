/*
 * Answers requests from two JSON files kept in memory. CurrentCatalogue and CurrentBanners take
 * the lock and let Refresh compare the file's stamp with the cached one, parsing again only on a
 * difference. They return a shared_ptr to a const value, so CatalogueSince and Banners can build
 * their text after the lock is released, even while another thread swaps in a newer document.
 */
#include "tools/backend/ServedDocuments.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace vkbackend {
namespace {

using Json = nlohmann::json;

ServedDocuments::Stamp StampOf(const std::string& path) {
  ServedDocuments::Stamp s;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.size = st.st_size;
  s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.inode = static_cast<std::int64_t>(st.st_ino);
  return s;
}

// An unopened file gives null and bad JSON a discarded value instead of an exception; neither is
// an object, so both makers below turn them into a null pointer.
Json ParseFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Json();
  std::ostringstream text;
  text << in.rdbuf();
  return Json::parse(text.str(), nullptr, false);
}

// A song without an integer version counts as 1: a game asking since 0 receives it, one asking
// since 1 does not.
long long SongVersion(const Json& song) {
  if (!song.is_object()) return 1;
  auto v = song.find("version");
  return v != song.end() && v->is_number_integer() ? v->get<long long>() : 1;
}

}  // namespace

ServedDocuments::ServedDocuments(std::string folder) : folder_(std::move(folder)) {}

template <class T, class Make>
std::shared_ptr<const T> ServedDocuments::Refresh(Cached<T>& cache, const std::string& path,
                                                  Make make) {
  // Taken before the read, so a change made during parsing still differs from the stored stamp at
  // the next call.
  const Stamp now = StampOf(path);
  if (!cache.loaded || !(now == cache.stamp)) {
    cache.stamp = now;
    cache.loaded = true;
    // A null result is cached as well, so a broken file is not parsed again until its stamp
    // changes.
    cache.value = now.exists ? make(ParseFile(path)) : nullptr;
  }
  return cache.value;
}

std::shared_ptr<const ServedDocuments::Catalogue> ServedDocuments::CurrentCatalogue() {
  std::lock_guard lock(mutex_);
  auto make = [](const Json& doc) -> std::shared_ptr<const Catalogue> {
    if (!doc.is_object()) return nullptr;
    auto c = std::make_shared<Catalogue>();
    if (auto v = doc.find("version"); v != doc.end()) c->version = v->dump();
    // Each song becomes text at load time, so a request only joins strings.
    if (auto songs = doc.find("list_songs"); songs != doc.end() && songs->is_array())
      for (const auto& song : *songs) c->songs.emplace_back(SongVersion(song), song.dump());
    if (auto ids = doc.find("list_all_song_ids"); ids != doc.end()) c->allIds = ids->dump();
    if (auto ids = doc.find("list_new_song_ids"); ids != doc.end()) c->newIds = ids->dump();
    return c;
  };
  return Refresh(catalogue_, folder_ + "/catalogue.json", make);
}

std::shared_ptr<const Json> ServedDocuments::CurrentBanners() {
  std::lock_guard lock(mutex_);
  auto make = [](Json doc) -> std::shared_ptr<const Json> {
    return doc.is_object() ? std::make_shared<const Json>(std::move(doc)) : nullptr;
  };
  return Refresh(banners_, folder_ + "/banners.json", make);
}

std::optional<std::string> ServedDocuments::CatalogueSince(long long since) {
  const auto c = CurrentCatalogue();
  if (!c) return std::nullopt;
  std::string answer = "{\"new_version\":" + c->version + ",\"list_songs\":[";
  bool first = true;
  for (const auto& [version, text] : c->songs) {
    if (version <= since) continue;
    if (!first) answer += ',';
    answer += text;
    first = false;
  }
  answer += "],\"list_all_song_ids\":" + c->allIds + ",\"list_new_song_ids\":" + c->newIds + "}";
  return answer;
}

std::string ServedDocuments::Banners(const std::string& game, const std::string& slot) {
  const auto banners = CurrentBanners();
  if (!banners) return "{}";
  auto g = banners->find(game);
  if (g == banners->end() || !g->is_object()) return "{}";
  auto s = g->find(slot);
  return s == g->end() ? "{}" : s->dump();
}

}  // namespace vkbackend
