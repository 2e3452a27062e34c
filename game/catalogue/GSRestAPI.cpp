/*
 * Sends a JSON request to the backend, or fetches a named object from the backup store, and passes
 * the answer text or a failure to the caller. Awake fills the address parts from the settings and
 * has to run before a backend request can succeed. Both GetRequest overloads end in
 * SendRequestRoutine, which picks the target, waits for the transfer and then runs at most one
 * callback.
 */
#include "game/catalogue/GSRestAPI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/UrlParts.h"
#include "engine/net/Web.h"
#include "engine/platform/config/OnlineSettings.h"
#include "engine/storage/SafeName.h"

// The settings are read once, here, so a later change to them does not reach this client. A client
// that awakes later takes over Instance.
void GSRestAPI::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  Instance = this;
  const engine::OnlineSettings s = engine::OnlineSettings::Load();
  host = s.host;
  // Only the exact text "PREVIEW" selects that stage; an empty or lower-case value means LIVE.
  stage = s.stage == "PREVIEW" ? Stage::PREVIEW : Stage::LIVE;
  api_key = s.apiKey;
  credential = s.credential;
  credential_secret = s.secret;
  backupServerUrl = s.backupServerUrl;
}

const char* GSRestAPI::StageName(Stage stage) {
  return stage == Stage::PREVIEW ? "PREVIEW" : "LIVE";
}

// backupServerUrl is left out because only the backup branch needs it, and that branch tests it
// itself.
bool GSRestAPI::IsConfigured() const {
  return !host.empty() && !api_key.empty() && !credential.empty() && !credential_secret.empty();
}

std::string GSRestAPI::CallbackUrl() const {
  return "https://" + api_key + "." + StageName(stage) + "." + host + "/callback/" + api_key + "/" +
         credential + "/" + credential_secret;
}

void GSRestAPI::GetRequest(std::string json, std::function<void(const std::string&)> success,
                           std::function<void()> failure, std::string backupName) {
  // The wrapper is never empty itself, so the caller's possibly empty function has to be tested
  // inside it.
  auto failed = [failure = std::move(failure)](const Failure&) {
    if (failure) failure();
  };
  GetRequest(std::move(json), std::move(success), std::move(failed), std::move(backupName), {});
}

void GSRestAPI::GetRequest(std::string json, std::function<void(const std::string&)> success,
                           std::function<void(const Failure&)> failure, std::string backupName,
                           WorkerStep onWorker) {
  StartRoutine(SendRequestRoutine(std::move(json), std::move(success), std::move(failure),
                                  std::move(backupName), std::move(onWorker)));
}

engine::Routine GSRestAPI::SendRequestRoutine(std::string json,
                                              std::function<void(const std::string&)> success,
                                              std::function<void(const Failure&)> failure,
                                              std::string backupName, WorkerStep onWorker) {
  auto fail = [&failure](bool reached, std::string what) {
    if (failure) failure(Failure{reached, std::move(what)});
  };
  engine::HttpRequest request;
  request.timeoutSeconds = timeoutSeconds;
  request.maxResponseBytes = kMaxAnswerBytes;
  request.onWorker = std::move(onWorker);
  std::string where;  // for log lines: a host, never the address
  // Both the flag and a name are needed: with an empty backupName the request goes to the backend
  // even when the backup is switched on.
  if (isUseBackupServer && !backupName.empty()) {
    if (!engine::IsSafeName(backupName) || backupServerUrl.empty()) {
      engine::Log::Warning("Error While Sending: no backup server for \"" + backupName + "\"");
      fail(false, "no backup server");
      co_return;
    }
    // A GET carries no body: the file store serves the object by its name alone.
    request.method = "GET";
    request.url = backupServerUrl + "/" + backupName;
    where = engine::UrlHost(backupServerUrl);
  } else {
    if (!IsConfigured()) {
      engine::Log::Warning("Error While Sending: the backend is not configured");
      fail(false, "the backend is not configured");
      co_return;
    }
    request.method = "POST";
    request.url = CallbackUrl();
    request.body = std::move(json);
    request.headers.emplace_back("Content-Type", "application/json;charset=utf-8");
    where = host;
  }
  auto fetch = engine::Web::Fetch(std::move(request), this);
  // The result may be read only once done is set, so nothing below touches it before this wait
  // ends.
  auto answered = engine::WaitUntil([fetch] { return fetch->done; });
  co_await answered;
  const engine::HttpResult& result = fetch->result;
  if (!result.ok()) {
    engine::Log::Warning("Error While Sending: " + result.Describe() + " (" + where + ")");
    fail(result.reached(), result.Describe());
    co_return;
  }
  // The text still belongs to the fetch; a callback that needs it later must copy it.
  if (success) success(result.body);
}
