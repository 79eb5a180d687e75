#include "gameplay/levels/DocumentProblem.h"

#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace levels {

std::string Problem::text() const { return file + ": " + (path.empty() ? "/" : path) + ": " + reason; }

namespace {

// nlohmann reports a byte offset; authors look for lines and columns.
std::string lineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

}  // namespace

// The gameplay scene reads the same documents at every level start: the text of each is read
// every time, and parsed again only when it has changed.
std::optional<nlohmann::json> readJsonFile(const std::string& file, Problems& problems) {
  static std::map<std::string, std::pair<std::string, nlohmann::json>> parsed;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.push_back({file, "", "cannot be read"});
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  if (auto it = parsed.find(file); it != parsed.end() && it->second.first == text) return it->second.second;
  try {
    nlohmann::json doc = nlohmann::json::parse(text);
    parsed[file] = {std::move(text), doc};
    return doc;
  } catch (const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    // Keep nlohmann's own explanation, without its "[json.exception.parse_error.101] parse
    // error at line 1, column 2:" preamble, which repeats the position in its own words.
    if (auto colon = what.find(": ", what.find("parse error")); colon != std::string::npos) what = what.substr(colon + 2);
    problems.push_back({file, "", "not valid JSON at " + lineAndColumn(text, e.byte) + ": " + what});
    return std::nullopt;
  }
}

std::string childPath(const std::string& parent, const std::string& key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~') escaped += "~0";
    else if (c == '/') escaped += "~1";
    else escaped += c;
  }
  return parent + "/" + escaped;
}

std::string childPath(const std::string& parent, size_t index) { return parent + "/" + std::to_string(index); }

}  // namespace levels
