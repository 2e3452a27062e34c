#pragma once
// What the game backend answers, from a folder of catalogue files:
//   catalogue.json   {"version": N, "list_songs": [...], "list_all_song_ids": [...],
//                     "list_new_song_ids": [...]}
//   songs/<id>.json  a song's data document (its chart)
//   banners.json     {"<gameId>": {"<adsId>": banner list}}
//   files/<name>     the file store: pictures, songs' music ("<id>_Inst.mp3"),
//                    "house_ads.json", "remote_config.json"
//   backup/<name>    the backup server's prepared answers ("ads_master.json")
// Routes: POST /callback/<key>/<credential>/<secret> (the three request bodies),
// GET /files/<name>, GET /backup/<name>, GET /ping. With faults on, song ids and
// file names starting "fault-" misbehave for the tests (500, slow, cut off, huge, huge in
// chunks, no such function).
#include <string>

namespace httplib {
class Server;
}

namespace vkbackend {

struct BackendAuth {
  std::string apiKey;
  std::string credential;
  std::string secret;
};

void AddRoutes(httplib::Server& server, const std::string& folder, const BackendAuth& auth,
               bool faults);

}  // namespace vkbackend
