#pragma once
// The one client of the game backend: sends a JSON text to the backend's callback
// endpoint, or fetches a prepared answer from the backup file store, and hands the
// answer text or a failure to callbacks. Only a 2xx answer counts as an answer;
// an error status, a broken or oversized answer, a time-out and no connection all
// go to the failure callback. Host, key, credential and secret come from the
// deployment config; without them every request fails at once.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class GSRestAPI : public engine::Component {
 public:
  enum class Stage { LIVE = 0, PREVIEW = 1 };
  static constexpr double kTimeoutSeconds = 15.0;
  static constexpr std::size_t kMaxAnswerBytes = 4u << 20;

  static inline engine::Ref<GSRestAPI> Instance;

  double timeoutSeconds = kTimeoutSeconds;

  Stage stage = Stage::LIVE;
  std::string host;  // backend host[:port]
  std::string api_key;
  std::string credential;
  std::string credential_secret;
  std::string backupServerUrl;
  bool isUseBackupServer = false;

  void Awake() override;

  // What became of a request that brought no usable answer.
  struct Failure {
    bool reached = false;  // the server answered, but with an error or an unusable body
    std::string what;      // "HTTP 500", "ConnectionError: ...", never the address
  };
  // Runs on the transfer thread with a 2xx answer, before the frame hears of it, for
  // heavy reading of big answers; a non-empty return refuses the answer with that reason.
  using WorkerStep = std::function<std::string(std::string& body)>;

  // Starts one request and returns at once; exactly one callback runs later (or
  // none, if this client is destroyed first).
  void GetRequest(std::string json, std::function<void(const std::string&)> success,
                  std::function<void()> failure, std::string backupName);
  void GetRequest(std::string json, std::function<void(const std::string&)> success,
                  std::function<void(const Failure&)> failure, std::string backupName,
                  WorkerStep onWorker);

  static const char* StageName(Stage stage);
  bool IsConfigured() const;
  // https://KEY.STAGE.HOST/callback/KEY/CREDENTIAL/SECRET. Never logged.
  std::string CallbackUrl() const;

 private:
  engine::Routine SendRequestRoutine(std::string json,
                                     std::function<void(const std::string&)> success,
                                     std::function<void(const Failure&)> failure,
                                     std::string backupName, WorkerStep onWorker);
};
