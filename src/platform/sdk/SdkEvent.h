// A list of handlers an SDK calls when something happens. The simulators only fire events
// from the main-loop queue (SdkQueue), never inside the call that caused them.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <typename... Args>
class SdkEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns a handle for unsubscribe.
  int subscribe(Handler h) {
    handlers_.push_back({++lastId_, std::move(h)});
    return lastId_;
  }
  void unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  size_t size() const { return handlers_.size(); }
  void clear() { handlers_.clear(); }

  // Handlers added while firing wait for the next event.
  void fire(Args... args) const {
    const std::vector<Entry> now = handlers_;
    for (const Entry& e : now) e.handler(args...);
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int lastId_ = 0;
};

}  // namespace sdk
