#include "gameplay/levels/DocumentProblem.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/engine/JsonNesting.h"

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

// The document as the plain parser builds it, and the keys given twice in one object, with
// the JSON pointer of the second: the parser would keep the last without a word, and an author
// would wonder why the first does nothing. The pointer is put together only for a key found
// twice, from the keys and indexes on the way down.
class DuplicateKeys {
 public:
  using Json = nlohmann::json;
  explicit DuplicateKeys(Json& into) : dom_(into) {}

  bool null() { return value(dom_.null()); }
  bool boolean(bool v) { return value(dom_.boolean(v)); }
  bool number_integer(Json::number_integer_t v) { return value(dom_.number_integer(v)); }
  bool number_unsigned(Json::number_unsigned_t v) { return value(dom_.number_unsigned(v)); }
  bool number_float(Json::number_float_t v, const Json::string_t& s) { return value(dom_.number_float(v, s)); }
  bool string(Json::string_t& v) { return value(dom_.string(v)); }
  bool binary(Json::binary_t& v) { return value(dom_.binary(v)); }
  bool start_object(std::size_t n) {
    frames_.push_back({true, {}, 0});
    return dom_.start_object(n);
  }
  bool key(Json::string_t& k) {
    Frame& f = frames_.back();
    const bool twice = std::find(f.keys.begin(), f.keys.end(), k) != f.keys.end();
    f.keys.push_back(k);
    if (twice) found.push_back(pathHere());
    return dom_.key(k);
  }
  bool end_object() { return closed(dom_.end_object()); }
  bool start_array(std::size_t n) {
    frames_.push_back({false, {}, 0});
    return dom_.start_array(n);
  }
  bool end_array() { return closed(dom_.end_array()); }
  template <typename Error>
  bool parse_error(std::size_t at, const std::string& token, const Error& e) {
    return dom_.parse_error(at, token, e);  // throws it, as the error it is
  }

  std::vector<std::string> found;

 private:
  // An object's keys in the order read, the last the one being read: objects in documents
  // have a handful of keys, fewer than a search tree pays for.
  struct Frame {
    bool object;
    std::vector<std::string> keys;
    size_t index = 0;  // the element being read, in an array
  };
  // The pointer of the value being read.
  std::string pathHere() const {
    std::string path;
    for (const Frame& f : frames_) path = f.object ? childPath(path, f.keys.back()) : childPath(path, f.index);
    return path;
  }
  bool value(bool ok) {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    return ok;
  }
  bool closed(bool ok) {
    frames_.pop_back();
    return value(ok);
  }
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  std::vector<Frame> frames_;
};

// nlohmann's message without its "[json.exception.parse_error.101] parse error at line 1,
// column 2:" preamble, which repeats the position in its own words.
std::string plainMessage(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (auto bracket = what.find("] "); what.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos)
    what = what.substr(bracket + 2);
  if (what.rfind("parse error", 0) == 0)
    if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
  return what;
}

}  // namespace

// The gameplay scene reads the same documents at every level start: each file is read and
// parsed once, and again only when its size or modification time has changed. A file
// modified shortly before it was read is read again every time (as it is), since a change
// within the clock's tick would not show in its time.
std::shared_ptr<const nlohmann::json> readJsonFile(const std::string& file, Problems& problems, bool reportAgain) {
  struct Parsed {
    std::string text;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool settled = false;  // modified well before it was read: its time tells of any change
    std::shared_ptr<const nlohmann::json> doc;  // null when broken
    Problems problems;                          // why it is broken
  };
  // Kept to the end of the process and never taken apart: freeing every document at exit is
  // time a finished run only waits for.
  static auto& parsed = *new std::map<std::string, Parsed>;
  std::error_code sizeError, timeError;
  const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
  const std::filesystem::file_time_type modified = std::filesystem::last_write_time(file, timeError);
  const bool stated = !sizeError && !timeError;
  if (auto it = parsed.find(file); stated && it != parsed.end() && it->second.settled &&
                                          it->second.size == size && it->second.modified == modified) {
    if (!it->second.doc && reportAgain) problems.insert(problems.end(), it->second.problems.begin(), it->second.problems.end());
    return it->second.doc;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    problems.push_back({file, "", "cannot be read"});
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  if (auto it = parsed.find(file); it != parsed.end() && it->second.text == text) {
    if (!it->second.doc && reportAgain) problems.insert(problems.end(), it->second.problems.begin(), it->second.problems.end());
    return it->second.doc;
  }
  Parsed entry;
  if (auto at = eng::jsonNestedDeeperThan(text, kMaxNesting)) {
    entry.problems.push_back({file, "", "nested deeper than " + std::to_string(kMaxNesting) +
                                            " objects and arrays at " + lineAndColumn(text, *at)});
  } else {
    try {
      auto parsed = std::make_shared<nlohmann::json>();
      DuplicateKeys duplicates(*parsed);
      nlohmann::json::sax_parse(text, &duplicates);
      std::shared_ptr<const nlohmann::json> doc = std::move(parsed);
      for (const std::string& at : duplicates.found)
        entry.problems.push_back({file, at, "the key is given twice in its object: only one may be"});
      if (duplicates.found.empty()) entry.doc = std::move(doc);
    } catch (const nlohmann::json::parse_error& e) {
      entry.problems.push_back({file, "", "not valid JSON at " + lineAndColumn(text, e.byte) + ": " + plainMessage(e)});
    } catch (const nlohmann::json::exception& e) {
      // A number beyond the double range, among others: the document is refused all the same.
      entry.problems.push_back({file, "", "not usable JSON: " + plainMessage(e)});
    }
  }
  problems.insert(problems.end(), entry.problems.begin(), entry.problems.end());
  entry.text = std::move(text);
  if (stated) {
    entry.size = size;
    entry.modified = modified;
    entry.settled = modified + std::chrono::seconds(2) < std::filesystem::file_time_type::clock::now();
  }
  auto doc = entry.doc;
  parsed[file] = std::move(entry);
  return doc;
}

// Built in one string: every object, component and field of every document gets its path.
std::string childPath(const std::string& parent, const std::string& key) {
  std::string path;
  path.reserve(parent.size() + 1 + key.size());
  path += parent;
  path += '/';
  for (char c : key) {
    if (c == '~') path += "~0";
    else if (c == '/') path += "~1";
    else path += c;
  }
  return path;
}

std::string childPath(const std::string& parent, size_t index) {
  std::string path;
  path.reserve(parent.size() + 21);
  path += parent;
  path += '/';
  path += std::to_string(index);
  return path;
}

}  // namespace levels
