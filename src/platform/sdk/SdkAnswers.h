// The one seam every answer of a simulated SDK passes through: whether an initialisation
// completes, whether a load fills or fails and after how long, how long a full-screen ad
// stays up and whether it pays, what a remote-config fetch returned. A recorder watches the
// answers; a replayer replaces them, so a recorded play gets the same answers again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/AdTypes.h"

namespace sdk {

enum class QuestionKind { Init, Load, Show, Fetch };

struct SdkQuestion {
  QuestionKind kind = QuestionKind::Load;
  AdNetwork network = AdNetwork::Direct;  // Init, Load, Show
  AdFormat format = AdFormat::Banner;     // Load, Show
  std::string subject;                    // ad-unit identifier (Load, Show) or address (Fetch)
};

// What the answer means by kind:
//   Init  ok: completes after `seconds`; not ok: never completes
//   Load  ok: filled after `seconds`; not ok: failed after `seconds` with `code` (LoadFailure)
//   Show  ok: a rewarded ad pays; `seconds` the time it stays up; `amount` its revenue
//   Fetch ok: `text` is the document; not ok: `text` is the reason
struct SdkAnswer {
  bool ok = true;
  int code = 0;
  double seconds = 0;
  double amount = 0;
  std::string text;
};

class SdkAnswers {
 public:
  using Observer = std::function<void(const SdkQuestion&, const SdkAnswer&)>;
  using Source = std::function<SdkAnswer(const SdkQuestion&)>;

  // `live` is what the simulation (or the real fetch) decided; a replay source, when set,
  // answers instead. Observers see every answer given.
  SdkAnswer pass(const SdkQuestion& q, SdkAnswer live);
  bool replaying() const { return static_cast<bool>(replay_); }

  void setReplaySource(Source s) { replay_ = std::move(s); }
  int addObserver(Observer o);
  void removeObserver(int id);

 private:
  Source replay_;
  std::vector<std::pair<int, Observer>> observers_;
  int lastId_ = 0;
};

}  // namespace sdk
