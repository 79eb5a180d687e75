/*
 * Keeps the console's text and draws it with ImGui. Enter in the input line goes through submit(),
 * which adds the line to the history, echoes it and queues it until the caller collects it with
 * takeEntered(); results come back through print(). While the line is edited, ImGui calls
 * onInput(), which reaches the overlay through the user data pointer and replaces the text with
 * what recall() returns.
 */
#include "platform/frontend/ConsoleOverlay.h"

#include <algorithm>
#include <utility>

#include "imgui.h"

namespace eng {

namespace {

constexpr size_t kKeptOutput = 500;

int onInput(ImGuiInputTextCallbackData* data) {
  auto* console = static_cast<ConsoleOverlay*>(data->UserData);
  // Returning 1 makes ImGui drop the character, so the key does not end up in the line.
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) return data->EventChar == '`' ? 1 : 0;  // the toggle key
  if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory) {
    const std::string line = console->recall(data->EventKey == ImGuiKey_UpArrow ? -1 : 1);
    data->DeleteChars(0, data->BufTextLen);
    data->InsertChars(0, line.c_str());
  }
  return 0;
}

}  // namespace

void ConsoleOverlay::toggle() {
  visible_ = !visible_;
  focusInput_ = visible_;
}

void ConsoleOverlay::print(const std::string& text, bool error) {
  size_t start = 0;
  // Empty pieces are skipped: "a\n\nb" adds two entries, and a newline at the end adds none.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) output_.push_back({text.substr(start, end - start), error});
    start = end + 1;
  }
  if (output_.size() > kKeptOutput) output_.erase(output_.begin(), output_.end() - kKeptOutput);
  scrollToEnd_ = true;
}

std::string ConsoleOverlay::recall(int direction) {
  const int count = static_cast<int>(history_.size());
  // With three lines, the first Up shows index 2 and further ones stop at 0; Down from index 2
  // reaches 3, which ends the walk with an empty line.
  if (historyPos_ < 0) {
    if (direction > 0 || count == 0) return {};
    historyPos_ = count - 1;
  } else {
    historyPos_ = std::max(0, historyPos_ + direction);
    if (historyPos_ >= count) {
      historyPos_ = -1;  // past the newest line: back to an empty one
      return {};
    }
  }
  return history_[static_cast<size_t>(historyPos_)];
}

void ConsoleOverlay::submit(const std::string& line) {
  historyPos_ = -1;
  if (line.find_first_not_of(" \t") == std::string::npos) return;
  // A line repeated straight away is kept once in the history but is still queued to run again.
  if (history_.empty() || history_.back() != line) history_.push_back(line);
  entered_.push_back(line);
  print("> " + line);
}

std::vector<std::string> ConsoleOverlay::takeEntered() { return std::exchange(entered_, {}); }

void ConsoleOverlay::draw(float screenWidth, float screenHeight) {
  if (!visible_) return;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(screenWidth, screenHeight * 0.4f));
  ImGui::SetNextWindowBgAlpha(0.85f);
  ImGui::Begin("Console", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse);
  const float inputHeight = ImGui::GetFrameHeightWithSpacing();
  ImGui::BeginChild("output", ImVec2(0, -inputHeight), false, ImGuiWindowFlags_HorizontalScrollbar);
  for (const Entry& e : output_) {
    if (e.error) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1.0f, 0.45f, 0.4f, 1));
    ImGui::TextUnformatted(e.text.c_str());
    if (e.error) ImGui::PopStyleColor();
  }
  // Has to follow the entries, because it scrolls to the current layout position, which is now
  // their end. The flag limits this to new output, so the reader can scroll back in between.
  if (scrollToEnd_) ImGui::SetScrollHereY(1.0f);
  scrollToEnd_ = false;
  ImGui::EndChild();

  ImGui::PushItemWidth(-1);
  // Focus goes to the next widget submitted, so this must come right before the input line.
  if (focusInput_) ImGui::SetKeyboardFocusHere();
  focusInput_ = false;
  const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackHistory |
                                    ImGuiInputTextFlags_CallbackCharFilter;
  if (ImGui::InputText("##line", buffer_, sizeof buffer_, flags, onInput, this)) {
    submit(buffer_);
    buffer_[0] = '\0';
    focusInput_ = true;  // keep typing after Enter
  }
  ImGui::PopItemWidth();
  ImGui::End();
}

}  // namespace eng
