/*
 * Sends HTTPS requests through libcurl on one worker thread and hands the answers back on the main
 * thread. Send files the callback in `waiting` and queues a Transfer in `submitted`; the worker
 * starts it, drives it in Loop and puts its result in `finished`, where Poll matches it to the
 * callback by id. The queues between the threads are guarded by `mutex`, while `waiting` and
 * `running` each belong to one thread and need no lock. Send, Cancel and Poll must therefore be
 * called from the same thread.
 */
#include "engine/net/HttpClient.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/UrlParts.h"

namespace engine {
namespace {

// libcurl holds raw pointers to this object and its request body, so it must keep one address
// until Release frees the handle.
struct Transfer {
  std::uint64_t id = 0;
  HttpRequest request;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  bool tooLarge = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // A body of exactly the cap passes. With a cap of 100 and 90 bytes stored, a chunk of 10 is kept
  // and one of 11 stops the transfer.
  if (t->body.size() + n > t->request.maxResponseBytes) {
    // libcurl reports this stop as a plain write error, so the flag is what lets Completed answer
    // TooLarge.
    t->tooLarge = true;
    return 0;  // makes libcurl stop the transfer
  }
  t->body.append(data, n);
  if (HttpProgress* p = t->request.progress.get()) {
    if (p->expected.load(std::memory_order_relaxed) == 0) {
      curl_off_t length = -1;
      Curl()->easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      if (length > 0)
        p->expected.store(static_cast<std::size_t>(length), std::memory_order_relaxed);
    }
    p->received.store(t->body.size(), std::memory_order_relaxed);
  }
  return n;
}

HttpOutcome OutcomeOf(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpOutcome::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpOutcome::TooLarge;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpOutcome::ConnectionError;
    default:
      return HttpOutcome::ProtocolError;
  }
}

}  // namespace

struct HttpClient::Impl {
  HttpSettings settings;
  // Set by the worker once libcurl is open; `curl` before `multi`, so whoever sees a handle
  // may use both.
  const CurlApi* curl = nullptr;
  std::atomic<CURLM*> multi{nullptr};
  std::thread worker;

  // Shared with the worker, under `mutex`.
  mutable std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> submitted;
  std::vector<std::uint64_t> cancelled;
  std::deque<std::pair<std::uint64_t, HttpResult>> finished;
  bool stopping = false;
  bool unavailable = false;  // libcurl could not be opened: every request fails at once
  std::condition_variable firstRequest;

  // Main thread only.
  struct Waiting {
    Callback done;
    Ref<Object> owner;
    // Tells a request whose owner has been destroyed from one sent without any; `owner` tests
    // false in both cases.
    bool hasOwner = false;
  };
  // An id stays here only while its callback is still owed; Poll throws away results whose id is
  // gone.
  std::map<std::uint64_t, Waiting> waiting;
  std::uint64_t nextId = 1;

  // Worker only.
  std::map<CURL*, std::unique_ptr<Transfer>> running;

  // Locks `mutex` itself, and the mutex is not recursive, so no caller may hold it.
  void Finish(std::uint64_t id, HttpResult result) {
    std::lock_guard<std::mutex> lock(mutex);
    finished.emplace_back(id, std::move(result));
  }

  void Start(std::unique_ptr<Transfer> t) {
    const HttpRequest& r = t->request;
    const bool post = r.method == "POST";
    if (!post && r.method != "GET") {
      Finish(t->id, {HttpOutcome::Refused, 0, {}, "method " + r.method + " is not sent"});
      return;
    }
    if (!IsHttpsUrl(r.url)) {
      Finish(t->id, {HttpOutcome::Refused, 0, {}, "only https addresses are fetched"});
      return;
    }
    CURL* e = curl->easy_init();
    if (!e) {
      Finish(t->id, {HttpOutcome::ConnectionError, 0, {}, "no transfer handle"});
      return;
    }
    t->easy = e;
    curl->easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    // A redirect is not followed: a 302 comes back as HttpError with its status.
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl->easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str());
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // 20 seconds give 20000 ms overall and 10000 ms to connect; 3 seconds give 3000 ms for both.
    // Zero or less becomes 1 ms, because libcurl takes 0 as no overall limit.
    const long timeoutMs = static_cast<long>(r.timeoutSeconds > 0 ? r.timeoutSeconds * 1000 : 1);
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 10000L));
    // Stops early when the server declares a length over the cap; WriteBody catches bodies that
    // declare none.
    curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (post) {
      curl->easy_setopt(e, CURLOPT_POST, 1L);
      curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      // libcurl does not copy this buffer, so `request.body` must stay unchanged until the
      // transfer ends. The size given above lets the body contain zero bytes.
      curl->easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    } else {
      curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : r.headers)
      t->headers = curl->slist_append(t->headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip before small bodies.
    t->headers = curl->slist_append(t->headers, "Expect:");
    curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl->multi_add_handle(multi, e);
    running[e] = std::move(t);
  }

  void Release(Transfer& t) {
    if (t.easy) curl->easy_cleanup(t.easy);
    if (t.headers) curl->slist_free_all(t.headers);
    t.easy = nullptr;
    t.headers = nullptr;
  }

  void Drop(CURL* easy) {
    auto it = running.find(easy);
    if (it == running.end()) return;
    // libcurl wants a handle taken out of the multi before it is cleaned up. The erase below
    // destroys the Transfer, so references to it end here.
    curl->multi_remove_handle(multi, easy);
    Release(*it->second);
    running.erase(it);
  }

  void Completed(CURL* easy, CURLcode code) {
    auto it = running.find(easy);
    if (it == running.end()) return;
    Transfer& t = *it->second;
    HttpResult result;
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
    if (code == CURLE_OK) {
      result.outcome =
          result.status >= 200 && result.status < 300 ? HttpOutcome::Ok : HttpOutcome::HttpError;
      result.body = std::move(t.body);
      // The check sees 2xx bodies only and runs on the worker, so the other transfers wait while
      // it works. A 404 keeps its body and skips the check.
      if (result.outcome == HttpOutcome::Ok && t.request.onWorker) {
        std::string why;
        try {
          why = t.request.onWorker(result.body);
        } catch (const std::exception& e) {
          why = e.what();
        }
        if (!why.empty()) {
          result.outcome = HttpOutcome::Unusable;
          result.error = why;
          result.body.clear();
        }
      }
    } else {
      result.outcome = t.tooLarge ? HttpOutcome::TooLarge : OutcomeOf(code);
      result.error = curl->easy_strerror(code);
    }
    Finish(t.id, std::move(result));
    Drop(easy);
  }

  // Wakes the worker from its wait (for the first request, or in libcurl's poll).
  void Wake() {
    // Between the first request and the stored handle, the notify may reach nobody. Nothing is
    // lost, since Loop looks at the queues before its first poll; a wakeup sent before a poll
    // makes that poll return at once.
    if (CURLM* m = multi.load())
      curl->multi_wakeup(m);
    else
      firstRequest.notify_all();
  }

  // Requests that cannot be sent because libcurl is missing fail as a lost connection.
  void FailAll(std::deque<std::unique_ptr<Transfer>> transfers) {
    for (auto& t : transfers)
      Finish(t->id, {HttpOutcome::ConnectionError, 0, {}, "libcurl is not available"});
  }

  void Run() {
    // libcurl is opened for the first request, not before: loading it holds the dynamic
    // linker's lock for milliseconds, and a thread started meanwhile waits for it.
    {
      std::unique_lock<std::mutex> lock(mutex);
      firstRequest.wait(lock, [&] { return stopping || !submitted.empty(); });
      if (stopping) return;
    }
    const CurlApi* api = Curl();
    CURLM* handle = api ? api->multi_init() : nullptr;
    if (!handle) {
      std::deque<std::unique_ptr<Transfer>> waiting;
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the same lock as the swap, so a request from Send is either in this batch or
        // sees the flag and fails there; none is left queued.
        unavailable = true;
        waiting.swap(submitted);
      }
      FailAll(std::move(waiting));
      return;
    }
    api->multi_setopt(handle, CURLMOPT_MAX_HOST_CONNECTIONS, settings.maxConnectionsPerHost);
    curl = api;
    multi.store(handle);
    Loop(handle);
    std::vector<CURL*> all;
    for (auto& [easy, t] : running) all.push_back(easy);
    for (CURL* e : all) Drop(e);
  }

  void Loop(CURLM* handle) {
    while (true) {
      std::deque<std::unique_ptr<Transfer>> fresh;
      std::vector<std::uint64_t> cancels;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) break;
        fresh.swap(submitted);
        cancels.swap(cancelled);
      }
      // Starting comes before cancelling, so a request sent and cancelled within one pass is found
      // in `running`. An id that has already finished matches nothing.
      for (auto& t : fresh) Start(std::move(t));
      for (std::uint64_t id : cancels) {
        for (auto& [easy, t] : running) {
          if (t->id == id) {
            // Drop invalidates the loop's iterator, so the search must end here.
            Drop(easy);
            break;
          }
        }
      }
      int active = 0;
      curl->multi_perform(handle, &active);
      int left = 0;
      // The handle and code go to Completed by value, since removing the handle makes `msg`
      // invalid.
      while (CURLMsg* msg = curl->multi_info_read(handle, &left))
        if (msg->msg == CURLMSG_DONE) Completed(msg->easy_handle, msg->data.result);
      curl->multi_poll(handle, nullptr, 0, 100, nullptr);
    }
  }
};

HttpClient::HttpClient(HttpSettings settings) : impl_(std::make_unique<Impl>()) {
  // Stored before the thread starts, as the worker reads the settings without a lock.
  impl_->settings = std::move(settings);
  impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
  {
    // Under the lock, so the worker cannot miss the change between testing its condition and going
    // to sleep.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->Wake();
  impl_->worker.join();
  // Only now: the main thread may wake the worker until it has ended.
  if (CURLM* m = impl_->multi.load()) impl_->curl->multi_cleanup(m);
}

std::uint64_t HttpClient::Send(HttpRequest request, Callback done, Ref<Object> owner) {
  const std::uint64_t id = impl_->nextId++;
  auto t = std::make_unique<Transfer>();
  t->id = id;
  if (request.method == "GET") request.body.clear();
  t->request = std::move(request);
  impl_->waiting[id] = {std::move(done), owner, static_cast<bool>(owner)};
  // Collected here and failed after unlocking, because Finish takes the same mutex. The callback
  // still runs from Poll, not inside Send.
  std::deque<std::unique_ptr<Transfer>> refused;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    (impl_->unavailable ? refused : impl_->submitted).push_back(std::move(t));
  }
  impl_->FailAll(std::move(refused));
  impl_->Wake();
  return id;
}

void HttpClient::Cancel(std::uint64_t id) {
  // Erasing the entry is what silences the callback, even when the result already sits in
  // `finished`. The worker is told only so that it stops the transfer.
  if (impl_->waiting.erase(id) == 0) return;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->cancelled.push_back(id);
  }
  impl_->Wake();
}

int HttpClient::Poll(double budgetMs) {
  // Owners destroyed since the last frame take their requests with them.
  std::vector<std::uint64_t> orphans;
  for (const auto& [id, w] : impl_->waiting)
    if (w.hasOwner && !w.owner) orphans.push_back(id);
  for (std::uint64_t id : orphans) Cancel(id);

  const auto start = std::chrono::steady_clock::now();
  int ran = 0;
  while (true) {
    // One at a time, so what the budget leaves over waits for the next frame.
    std::pair<std::uint64_t, HttpResult> next;
    {
      std::lock_guard<std::mutex> lock(impl_->mutex);
      if (impl_->finished.empty()) break;
      next = std::move(impl_->finished.front());
      impl_->finished.pop_front();
    }
    auto& [id, result] = next;
    auto it = impl_->waiting.find(id);
    if (it == impl_->waiting.end()) continue;  // cancelled meanwhile
    Callback cb = std::move(it->second.done);
    // Erased before the call, so the callback may itself Send or Cancel, and InFlight no longer
    // counts it.
    impl_->waiting.erase(it);
    ++ran;
    if (!cb) continue;
    try {
      cb(result);
    } catch (const std::exception& e) {
      Log::Error(std::string("Web request callback failed: ") + e.what());
    }
    // Tested after a callback, so a slow one can overrun. With a 1 ms budget and callbacks of 0.4
    // ms, the third ends at 1.2 ms and stops the loop.
    if (budgetMs > 0 &&
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count() >= budgetMs)
      break;
  }
  return ran;
}

std::size_t HttpClient::InFlight() const {
  return impl_->waiting.size();
}

const HttpSettings& HttpClient::settings() const {
  return impl_->settings;
}

}  // namespace engine
