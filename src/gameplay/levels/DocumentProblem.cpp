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

#include "gameplay/levels/PlainJson.h"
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
  explicit DuplicateKeys(Json& into) : root_(into) {}

  bool null() { return add(nullptr) != nullptr; }
  bool boolean(bool v) { return add(v) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return add(v) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return add(v) != nullptr; }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return add(v) != nullptr; }
  bool string(Json::string_t& v) { return add(v) != nullptr; }
  bool binary(Json::binary_t& v) { return add(std::move(v)) != nullptr; }
  bool start_object(std::size_t) {
    frames_.push_back({add(Json::value_t::object), nullptr});
    return true;
  }
  // A key already in the object is found by its insertion failing: the object's own search
  // tree answers, nothing is copied.
  bool key(Json::string_t& k) {
    Frame& f = frames_.back();
    auto [at, inserted] = f.node->get_ref<Json::object_t&>().emplace(k, nullptr);
    f.key = &at->first;
    element_ = &at->second;
    if (!inserted) found.push_back(pathHere());
    return true;
  }
  bool end_object() { return closed(); }
  bool start_array(std::size_t) {
    frames_.push_back({add(Json::value_t::array), nullptr});
    return true;
  }
  bool end_array() { return closed(); }
  template <typename Error>
  bool parse_error(std::size_t, const std::string&, const Error& e) {
    throw e;  // as the error it is
  }

  std::vector<std::string> found;

 private:
  // A container being read, and in an object the key being read (its elements are in place
  // as soon as they start, so an array's last is the one being read).
  struct Frame {
    Json* node;
    const std::string* key;
  };
  // The pointer of the value being read.
  std::string pathHere() const {
    std::string path;
    for (const Frame& f : frames_)
      path = f.node->is_object() ? childPath(path, *f.key) : childPath(path, f.node->size() - 1);
    return path;
  }
  // Puts a value where the document is being read: the root, the end of an array or the
  // element of the key just read (a key given twice takes the later value, as the plain
  // parser does).
  template <typename Value>
  Json* add(Value&& v) {
    if (frames_.empty()) {
      root_ = Json(std::forward<Value>(v));
      return &root_;
    }
    Json& top = *frames_.back().node;
    if (top.is_array()) {
      auto& array = top.get_ref<Json::array_t&>();
      array.emplace_back(std::forward<Value>(v));
      return &array.back();
    }
    *element_ = Json(std::forward<Value>(v));
    return element_;
  }
  bool closed() {
    frames_.pop_back();
    return true;
  }
  Json& root_;
  Json* element_ = nullptr;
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
  // The quick reader takes the documents as shipped; whatever it leaves, the full parser
  // reads, and says what is wrong with it.
  if (auto plain = readPlainJson(text, kMaxNesting)) {
    entry.doc = std::make_shared<const nlohmann::json>(std::move(*plain));
  } else if (auto at = eng::jsonNestedDeeperThan(text, kMaxNesting)) {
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
std::string childPath(const std::string& parent, std::string_view key) {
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
