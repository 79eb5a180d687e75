// The prize-claimed events of the rewards components: a list of handlers that the game adds
// and removes by handle (an integration object listens only while it is shown).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

template <typename... A>
class RewardEvent {
 public:
  int add(std::function<void(A...)> f) {
    handlers_.emplace_back(++last_, std::move(f));
    return last_;
  }
  void remove(int handle) {
    std::erase_if(handlers_, [handle](const auto& h) { return h.first == handle; });
  }
  // Handlers may add or remove handlers; this call runs those it began with.
  void raise(A... args) const {
    const auto current = handlers_;
    for (const auto& h : current) h.second(args...);
  }
  size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<int, std::function<void(A...)>>> handlers_;
  int last_ = 0;
};

// One prize: its unit name, its amount, and the picture its card shows.
struct Reward {
  std::string unit;
  int reward = 0;
  std::string sprite;
};

}  // namespace sdk
