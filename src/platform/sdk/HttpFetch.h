// One blocking download, for worker threads: file:, http: and https: only, redirects only to
// http(s), a timeout and a size cap, and an abort flag the owner raises to stop it early
// (shutdown). A plain local file is read directly; the rest goes through libcurl.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace sdk {

struct HttpFetchResult {
  bool ok = false;
  std::string body;    // when ok
  std::string reason;  // when not ok: what went wrong, for the log
};

HttpFetchResult httpFetch(const std::string& address, double timeoutSeconds, size_t maxBytes, const std::atomic<bool>& abort);

}  // namespace sdk
