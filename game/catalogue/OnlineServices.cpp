/*
 * Brings up the online side of a run once and tracks how the start-up catalogue fetch ends. The
 * static calls share one state record: EnsureStarted installs the picture fetcher, creates the
 * service objects and begins the fetch, whose callback logs the outcome and settles the state.
 * Code that needs the catalogue waits through WhenCatalogueSettled, which queues only while a
 * fetch is running. With no backend configured the state stays Off, so such code runs at once.
 */
#include "game/catalogue/OnlineServices.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Web.h"
#include "engine/platform/config/OnlineSettings.h"
#include "game/catalogue/GSHelper.h"
#include "game/catalogue/GSRestAPI.h"
#include "game/catalogue/ImageDownloader.h"
#include "game/catalogue/NetworkConnectionStatus.h"
#include "game/catalogue/RemoteConfig.h"
#include "game/core/ImageLoading.h"

namespace {

struct RunState {
  bool started = false;
  OnlineServices::CatalogueState catalogue = OnlineServices::CatalogueState::Off;
  std::vector<std::function<void()>> waiting;
};

RunState& S() {
  static RunState s;
  return s;
}

// The state is set before the waiters run and the list is moved out first, so a waiter that calls
// WhenCatalogueSettled again sees a settled state and runs at once instead of growing the vector
// being walked.
void Settle(OnlineServices::CatalogueState state) {
  S().catalogue = state;
  auto waiting = std::move(S().waiting);
  S().waiting.clear();
  for (auto& w : waiting) w();
}

// Returns at once with a record the caller watches until done is set; the reply fills in body or
// error first and sets done last. The lambda holds its own shared pointer, so the record outlives
// a caller that drops it.
std::shared_ptr<ImageFetch> FetchPicture(const std::string& url) {
  auto fetch = std::make_shared<ImageFetch>();
  engine::HttpClient* client = engine::Web::Client();
  if (!client) {
    fetch->done = true;
    fetch->error = "no web client";
    return fetch;
  }
  engine::HttpRequest request;
  request.url = url;
  request.timeoutSeconds = ImageDownloader::kTimeoutSeconds;
  request.maxResponseBytes = ImageDownloader::kMaxDownloadBytes;
  // A huge or foreign picture is refused from its header, before anything decodes it.
  request.onWorker = [](std::string& body) { return ImageDownloader::CheckPicture(body); };
  client->Send(std::move(request), [fetch](const engine::HttpResult& r) {
    if (r.ok()) {
      fetch->body.assign(r.body.begin(), r.body.end());
    } else {
      fetch->error = r.Describe();
    }
    fetch->done = true;
  });
  return fetch;
}

}  // namespace

void OnlineServices::EnsureStarted() {
  if (S().started) return;
  S().started = true;
  ImageLoading::SetFetcher(&FetchPicture);
  if (!RemoteConfig::instance)
    engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
  if (!GSRestAPI::Instance) engine::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();

  const engine::OnlineSettings settings = engine::OnlineSettings::Load();
  if (!settings.pingUrl.empty() && !NetworkConnectionStatus::ins) {
    engine::GameObject* go = engine::GameObject::Create("NetworkConnectionStatus");
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<NetworkConnectionStatus>();
    NetworkConnectionStatus::setActive(true);
  }
  if (!GSRestAPI::Instance->IsConfigured()) {
    engine::Log::Info("Online: no backend configured; playing offline");
    return;
  }
  GSHelper* helper = GSHelper::Instance();
  if (!helper) return;  // the run is ending
  // Set before the request goes out, so an answer that arrives during the call is not overwritten
  // with Fetching afterwards.
  S().catalogue = CatalogueState::Fetching;
  const std::string host = GSRestAPI::Instance->host;
  using Outcome = GSHelper::CatalogueOutcome;
  helper->RQGetAllSongDataTold(
      GSHelper::KnownCatalogueVersion(), 0, [host](Outcome outcome, const std::string& why) {
        switch (outcome) {
          case Outcome::Stored:
            engine::Log::Info("Online: catalogue fetched from " + host);
            break;
          case Outcome::Unreachable:
            engine::Log::Warning("Online: the backend " + host + " is not reachable (" + why +
                                 "); playing offline");
            break;
          case Outcome::BadAnswer:
            engine::Log::Warning("Online: the backend " + host + " sent no usable catalogue (" +
                                 why + "); playing offline");
            break;
          case Outcome::NotStored:
            engine::Log::Error("Online: the catalogue from " + host + " could not be stored (" +
                               why + "; is the disk full?); playing with the songs stored before");
            break;
        }
        // Only Stored counts as fetched; every other outcome becomes Failed, and the waiters run
        // either way.
        Settle(outcome == Outcome::Stored ? CatalogueState::Fetched : CatalogueState::Failed);
      });
}

OnlineServices::CatalogueState OnlineServices::catalogueState() {
  return S().catalogue;
}

void OnlineServices::WhenCatalogueSettled(std::function<void()> done) {
  if (S().catalogue == CatalogueState::Fetching) {
    S().waiting.push_back(std::move(done));
  } else if (done) {
    done();
  }
}

// Waiters still queued are dropped without being called.
void OnlineServices::Reset() {
  S() = RunState{};
}
