/*
 * Fetches configuration documents and holds them in two stages, fetched and active. Whatever its
 * source, a result ends in finishFetch on the main loop, which parses it and replaces fetched_
 * only on success; activate then copies that to active_. Network downloads run on worker threads
 * and pass through arrive, where they can be recorded or replayed. Workers share a stop flag that
 * lives until they have been joined.
 */
#include "platform/sdk/RemoteConfigService.h"

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/engine/RecordTap.h"
#include "platform/engine/WallClock.h"
#include "platform/sdk/HttpFetch.h"
#include "platform/sdk/RemoteConfigDocument.h"
#include "platform/sdk/SdkAnswers.h"
#include "platform/sdk/SdkQueue.h"

namespace sdk {

namespace {
// Indexed by FetchStatus, so the order must match the enum.
constexpr const char* kStatusNames[] = {"Success", "Failure", "Pending"};
// A served or refused document still takes a moment, as a request over the network does.
constexpr double kSimulatedSeconds = 0.2;
}  // namespace

const char* fetchStatusName(FetchStatus s) { return kStatusNames[static_cast<int>(s)]; }

// The fetch threads; joined (after being told to stop) when the service goes.
struct RemoteConfigService::Workers {
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::atomic<bool> stop{false};
  std::vector<Worker> running;

  // Joins the threads that are done, so a long session does not pile them up.
  void reap() {
    // The flag is a worker's last act, so join waits only briefly. A thread must be joined before
    // its entry goes: destroying a joinable std::thread ends the program.
    std::erase_if(running, [](Worker& w) {
      if (!w.finished->load()) return false;
      w.thread.join();
      return true;
    });
  }
};

RemoteConfigService::RemoteConfigService(SdkQueue& queue, SdkAnswers& answers)
    : queue_(queue), answers_(answers), workers_(new Workers) {}

RemoteConfigService::~RemoteConfigService() {
  // Raised before joining, so downloads under way can stop early instead of running to their
  // timeout.
  workers_->stop = true;
  for (auto& w : workers_->running) w.thread.join();
  delete workers_;
}

void RemoteConfigService::setAddress(const std::string& address) {
  const std::string scheme = "file:";
  // "file:a.json" becomes a path under the assets folder, while "file:/tmp/a.json" is kept as
  // given.
  const bool inAssets = address.rfind(scheme, 0) == 0 && address.rfind("file:/", 0) != 0;
  address_ = inAssets ? "file://" + eng::assetsDirectory() + "/" + address.substr(scheme.size()) : address;
}

SdkTask RemoteConfigService::fetch(double maxCacheAgeSeconds) {
  SdkTask task(queue_);
  const auto age = eng::WallClock::now() - info_.lastFetchTime;
  // After a failed fetch the status is Failure, so the next call fetches again however recent the
  // last success was.
  if (maxCacheAgeSeconds > 0 && info_.lastFetchStatus == FetchStatus::Success &&
      age < std::chrono::duration<double>(maxCacheAgeSeconds)) {
    queue_.post([task]() mutable { task.complete(); });
    return task;
  }
  ++inFlight_;
  info_.lastFetchStatus = FetchStatus::Pending;
  // A forced failure wins over a served document.
  if (forcedFailure_ || served_ || answers_.replaying()) {
    const bool ok = !forcedFailure_;
    const std::string text = !ok ? "the service refused the request (remote-fail on)"
                             : served_ ? servedDocument() : std::string();
    queue_.post([this, task, ok, text] { finishFetch(task, ok, text); }, kSimulatedSeconds);
    return task;
  }
  if (address_.empty()) {
    queue_.post([this, task] { finishFetch(task, false, "no remote-config address in the settings"); });
    return task;
  }
  // A local document is read at once and answered after the usual moment, so headless runs
  // stay repeatable frame for frame; only network addresses go to a worker.
  if (address_.rfind("file:", 0) == 0) {
    // This read blocks the calling thread, and nothing raises its abort flag.
    const std::atomic<bool> never{false};
    HttpFetchResult r = httpFetch(address_, timeoutSeconds_, kMaxBytes, never);
    queue_.post([this, task, r] { finishFetch(task, r.ok, r.ok ? r.body : r.reason); }, kSimulatedSeconds);
    return task;
  }
  if (eng::replaying()) {
    // Waiting tasks are matched to recorded answers in the order they were fetched.
    awaitingReplay_.push_back(task);
    return task;
  }
  // Copied for the worker, because the main loop may change the members during the download.
  const std::string address = address_;
  const double timeout = timeoutSeconds_;
  workers_->reap();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  // The reference stays valid because the destructor joins the threads before it deletes workers_.
  const std::atomic<bool>& stop = workers_->stop;
  std::thread worker([this, task, address, timeout, finished, &stop] {
    HttpFetchResult r = httpFetch(address, timeout, kMaxBytes, stop);
    // Once stop is raised the service is being destroyed, so nothing that uses this may be queued.
    if (!stop) queue_.postFromWorker([this, task, r] { arrive(task, r.ok, r.ok ? r.body : r.reason); });
    *finished = true;
  });
  workers_->running.push_back({std::move(worker), finished});
  return task;
}

std::string RemoteConfigService::servedDocument() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  // Building real JSON escapes the texts and sends script values through the same parser as a
  // download.
  for (const auto& [k, v] : *served_) doc[k] = v;
  return doc.dump();
}

void RemoteConfigService::arrive(const SdkTask& task, bool ok, const std::string& bodyOrReason) {
  // The first character is the outcome and the rest is the body or reason; replayArrival splits it
  // the same way.
  if (eng::RecordTap* tap = eng::recordingTap()) tap->channel(kReplayChannel, (ok ? "1" : "0") + bodyOrReason);
  queue_.post([this, task, ok, bodyOrReason] { finishFetch(task, ok, bodyOrReason); });
}

void RemoteConfigService::replayArrival(const std::string& recorded) {
  // An empty record has no outcome character to read.
  if (awaitingReplay_.empty() || recorded.empty()) return;
  const SdkTask task = awaitingReplay_.front();
  awaitingReplay_.pop_front();
  arrive(task, recorded[0] == '1', recorded.substr(1));
}

// Main loop: the answer passes the seam, then the document is read. A refused document is a
// failed fetch and changes nothing.
void RemoteConfigService::finishFetch(const SdkTask& task, bool ok, const std::string& bodyOrReason) {
  --inFlight_;
  SdkAnswer live;
  live.ok = ok;
  live.text = bodyOrReason;
  const SdkAnswer answer = answers_.pass({QuestionKind::Fetch, AdNetwork::Direct, AdFormat::Banner, address_}, live);
  std::string failure = answer.ok ? std::string() : answer.text;
  RemoteConfigDocument doc;
  if (answer.ok) {
    // This check also covers script documents, which httpFetch never sees: 65536 bytes pass and
    // 65537 are refused.
    if (answer.text.size() > kMaxBytes) failure = "the document is larger than " + std::to_string(kMaxBytes) + " bytes";
    else {
      doc = readRemoteConfigDocument(answer.text);
      failure = doc.error;
    }
  }
  SdkTask done = task;
  if (!failure.empty()) {
    info_.lastFetchStatus = FetchStatus::Failure;
    info_.lastFailure = failure;
    eng::Log::error("Remote config fetch failed: " + failure);
    done.fail(failure);
    return;
  }
  for (const std::string& key : doc.skipped)
    eng::Log::error("Remote config: the value of \"" + key + "\" is not text or a number and is left out");
  // Replaces the whole set, so keys absent from the new document disappear; active_ stays as it
  // was until activate.
  fetched_ = std::move(doc.values);
  info_.lastFetchStatus = FetchStatus::Success;
  info_.lastFetchTime = eng::WallClock::now();
  info_.lastFailure.clear();
  done.complete();
}

SdkTask RemoteConfigService::activate() {
  SdkTask task(queue_);
  // A copy, so fetched_ remains and activating again gives the same values. Before the first
  // successful fetch it is empty.
  active_ = fetched_;
  queue_.post([task]() mutable { task.complete(); });
  return task;
}

std::string RemoteConfigService::valueAsText(const std::string& key) const {
  for (const auto& [k, v] : active_)
    if (k == key) return v;
  return {};
}

void RemoteConfigService::setServedValue(const std::string& key, const std::string& value) {
  if (!served_) served_.emplace();
  for (auto& [k, v] : *served_)
    if (k == key) {
      v = value;
      return;
    }
  served_->emplace_back(key, value);
}

// Leaves an empty document being served, so a fetch reads "{}" and succeeds with no values;
// stopServing instead returns to the address.
void RemoteConfigService::clearServedValues() { served_.emplace(); }

}  // namespace sdk
