/*
 * Registers the backend's HTTP routes: a POST callback that picks a function from flags in a JSON
 * body, two file folders and a ping. The callback checks the three path segments against the auth
 * values before it reads the body, then hands over to the song, catalogue or banner lookup. When
 * faults are on, certain names are answered with a deliberate failure before any file is looked
 * up, both for files and for song ids.
 */
#include "tools/backend/BackendRoutes.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "tools/backend/RequestFields.h"
#include "tools/backend/ServedDocuments.h"

namespace vkbackend {
namespace {

constexpr const char* kJsonType = "application/json;charset=utf-8";

// Same rule as the game's: names from requests never climb out of the folder.
bool SafeName(const std::string& name) {
  // "song_1.json" passes; ".hidden", "a..b" and "a/b" do not. A name of 128 characters is still
  // accepted, one of 129 is not.
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  // Taken as unsigned because isalnum is undefined for negative values, which bytes above 127
  // would be where char is signed.
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

bool ReadWhole(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  // An empty file also counts as read and gives an empty string; only a file that cannot be opened
  // gives false.
  return true;
}

std::string TypeOf(const std::string& name) {
  auto ends = [&](const char* ext) {
    const std::string e(ext);
    // The size test comes first so that the subtraction cannot wrap for a name shorter than the
    // ending. Case matters: "a.PNG" is served as application/octet-stream.
    return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".png")) return "image/png";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  if (ends(".json")) return kJsonType;
  if (ends(".mp3")) return "audio/mpeg";
  return "application/octet-stream";
}

// The fault names the tests ask for; true when one was answered.
bool Fault(const std::string& name, httplib::Response& res) {
  if (name == "fault-nofunction") {
    res.set_content("Error: No have function", "text/plain");
  } else if (name == "fault-500json") {
    // An error that looks like data: only its status says it is not.
    res.status = 500;
    res.set_content(R"({"error":"database unavailable"})", kJsonType);
  } else if (name == "fault-500") {
    res.status = 500;
    res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
  } else if (name == "fault-slow" || name == "fault-slow.png") {
    // Holds up only the thread that serves this request.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    res.set_content("{}", kJsonType);
  } else if (name == "fault-truncated" || name == "fault-truncated.png") {
    // Promises 4096 bytes, sends 100, then drops the connection.
    res.set_content_provider(4096, TypeOf(name),
                             [](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset > 0) return false;
                               std::string part(100, 'x');
                               sink.write(part.data(), part.size());
                               return false;
                             });
  } else if (name == "fault-big" || name == "fault-big.png") {
    res.set_content(std::string(32u << 20, 'x'), TypeOf(name));
  } else if (name == "fault-chunked") {
    // 32 MiB in chunks, with no Content-Length to refuse it by.
    res.set_chunked_content_provider(kJsonType, [](size_t offset, httplib::DataSink& sink) {
      // At 64 KiB a piece, the 32 MiB limit is reached after 512 chunks, and done() then ends the
      // body properly.
      if (offset >= (32u << 20)) {
        sink.done();
        return true;
      }
      std::string part(64u << 10, 'x');
      return sink.write(part.data(), part.size());
    });
  } else {
    return false;
  }
  return true;
}

void ServeFile(const std::string& folder, const std::string& name, bool faults,
               httplib::Response& res) {
  if (faults && Fault(name, res)) return;
  std::string body;
  if (!SafeName(name) || !ReadWhole(folder + "/" + name, &body)) {
    res.status = 404;
    res.set_content("not found", "text/plain");
    return;
  }
  res.set_content(body, TypeOf(name));
}

// Returns the text to send, and sets a status only on failure. The flags are tested in order, so
// the first one that is true decides. A song id that names a fault fills the response itself and
// returns an empty string.
std::string Callback(const std::string& folder, ServedDocuments& documents,
                     const RequestFields& request, bool faults, httplib::Response& res) {
  if (request.Bool("get_song_data")) {
    std::string id = request.String("song_id");
    if (faults && Fault(id, res)) return {};
    std::string body;
    if (!SafeName(id) || !ReadWhole(folder + "/songs/" + id + ".json", &body)) {
      res.status = 404;
      return "no such song";
    }
    return body;
  }
  if (request.Bool("get_all_song_data")) {
    auto answer = documents.CatalogueSince(request.Int("version"));
    if (!answer) {
      res.status = 500;
      return "catalogue unavailable";
    }
    return *answer;
  }
  if (request.Bool("get_banner_ads")) {
    return documents.Banners(request.String("gameId"), request.String("adsId"));
  }
  return "No have function";
}

}  // namespace

void AddRoutes(httplib::Server& server, const std::string& folder, const BackendAuth& auth,
               bool faults) {
  // Shared with the callback's lambda, which outlives this function, so all callback requests use
  // the same documents object.
  auto documents = std::make_shared<ServedDocuments>(folder);
  server.Post(
      R"(/callback/([^/]+)/([^/]+)/([^/]+))",
      [folder, documents, auth, faults](const httplib::Request& req, httplib::Response& res) {
        // Each pattern group matches exactly one path segment, so the three values cannot contain
        // a slash.
        if (req.matches[1] != auth.apiKey || req.matches[2] != auth.credential ||
            req.matches[3] != auth.secret) {
          res.status = 403;
          res.set_content("forbidden", "text/plain");
          return;
        }
        RequestFields body;
        if (!body.Read(req.body)) {
          res.status = 400;
          res.set_content("the body is not a JSON object", "text/plain");
          return;
        }
        std::string answer = Callback(folder, *documents, body, faults, res);
        // A fault may already have filled the response, either with a body or with a content
        // provider that leaves the body empty, so both are checked before the answer is set.
        // Status -1 is httplib's value for "not set yet" and counts as success here.
        if (res.body.empty() && !res.content_provider_)
          res.set_content(answer, res.status == 200 || res.status == -1 ? kJsonType : "text/plain");
      });
  server.Get(R"(/files/([^/]+))",
             [folder, faults](const httplib::Request& req, httplib::Response& res) {
               ServeFile(folder + "/files", req.matches[1], faults, res);
             });
  server.Get(R"(/backup/([^/]+))",
             [folder, faults](const httplib::Request& req, httplib::Response& res) {
               ServeFile(folder + "/backup", req.matches[1], faults, res);
             });
  server.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("pong", "text/plain");
  });
}

}  // namespace vkbackend
