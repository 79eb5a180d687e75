// The simulated remote-configuration service. A fetch reads a JSON object of strings from the
// address in the settings document (file:, http: or https:, through libcurl) on a worker
// thread, with a timeout and a size cap; the result reaches the main loop through the SDK
// queue. Fetched values become active only when activated. A document that is not valid
// JSON, not an object, or too large, is a failed fetch with a log line naming the reason and
// changes nothing. Values are data only: kept as text, never run or used as a path; a number
// keeps its JSON text, any other non-text value is left out with a log line naming the key.
//
// Scripts replace what the next fetch returns: `remote KEY "VALUE"` (the served document
// becomes these values), `remote-clear` (an empty document), `remote-fail on|off`.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdk/SdkTask.h"

namespace sdk {

class SdkAnswers;
class SdkQueue;

enum class FetchStatus { Success, Failure, Pending };
const char* fetchStatusName(FetchStatus s);  // "Success", "Failure", "Pending"

struct ConfigInfo {
  FetchStatus lastFetchStatus = FetchStatus::Pending;
  std::chrono::system_clock::time_point lastFetchTime{};  // of the last successful fetch
  std::string lastFailure;                                 // why the last fetch failed
};

using ConfigValues = std::vector<std::pair<std::string, std::string>>;  // in document order

class RemoteConfigService {
 public:
  static constexpr long kTimeoutSeconds = 10;
  static constexpr size_t kMaxBytes = 64 * 1024;

  RemoteConfigService(SdkQueue& queue, SdkAnswers& answers);
  ~RemoteConfigService();

  // "file:NAME" (no slash after the colon) names a document in the assets folder.
  void setAddress(const std::string& address);
  const std::string& address() const { return address_; }
  void setTimeoutSeconds(double s) { timeoutSeconds_ = s; }

  // Starts a fetch; values younger than `maxCacheAgeSeconds` are reused (0: always fetch).
  SdkTask fetch(double maxCacheAgeSeconds);
  ConfigInfo info() const { return info_; }
  // Makes the fetched values the active ones.
  SdkTask activate();
  // The active value of a key as text; the empty text when the configuration lacks it.
  std::string valueAsText(const std::string& key) const;
  const ConfigValues& allValues() const { return active_; }

  // --- script handles --------------------------------------------------------------------------
  // From now on fetches return the script's document instead of the address's.
  void setServedValue(const std::string& key, const std::string& value);
  void clearServedValues();  // the served document becomes empty
  void stopServing() { served_.reset(); }  // fetches read the address again
  void setForcedFailure(bool on) { forcedFailure_ = on; }
  bool fetchInFlight() const { return inFlight_ > 0; }

  // A record keeps what a network fetch got ('1' and the document, or '0' and the reason) on
  // this channel; a replay hands it back at the moment the recorded run got it.
  static constexpr const char* kReplayChannel = "remote-fetch";
  void replayArrival(const std::string& recorded);

 private:
  void finishFetch(const SdkTask& task, bool ok, const std::string& bodyOrReason);
  // A network fetch's result has reached the main loop (between frames): recorded, then read.
  void arrive(const SdkTask& task, bool ok, const std::string& bodyOrReason);
  std::string servedDocument() const;

  SdkQueue& queue_;
  SdkAnswers& answers_;
  std::string address_;
  double timeoutSeconds_ = kTimeoutSeconds;
  ConfigInfo info_;
  ConfigValues fetched_;
  ConfigValues active_;
  std::optional<ConfigValues> served_;  // the script's document, instead of the address
  bool forcedFailure_ = false;
  int inFlight_ = 0;
  std::deque<SdkTask> awaitingReplay_;  // network fetches whose answers the record holds
  struct Workers;
  Workers* workers_;
};

}  // namespace sdk
