// The in-game console's window: a scrolling record of what ran and what it printed, and a
// line to type the next command in (Up and Down walk through earlier lines). It only
// collects lines; running them is the caller's, between frames.
#pragma once

#include <string>
#include <vector>

namespace eng {

class ConsoleOverlay {
 public:
  bool visible() const { return visible_; }
  void toggle();

  // Inside an ImGui frame of the console's layer.
  void draw(float screenWidth, float screenHeight);
  // What pressing Enter on `line` does: it joins the history and waits to be taken.
  void submit(const std::string& line);
  // Lines entered since the last call, oldest first.
  std::vector<std::string> takeEntered();
  void print(const std::string& text, bool error = false);

  const std::vector<std::string>& history() const { return history_; }
  // Moves through history as Up (-1) and Down (+1) do; returns the line to show.
  std::string recall(int direction);

 private:
  struct Entry {
    std::string text;
    bool error;
  };
  bool visible_ = false;
  bool focusInput_ = false;
  bool scrollToEnd_ = false;
  std::vector<Entry> output_;
  std::vector<std::string> history_;
  std::vector<std::string> entered_;
  int historyPos_ = -1;  // -1: not walking through history
  char buffer_[512] = {};
};

}  // namespace eng
