/*
 * Turns JSON text into a flat list of top-level keys and texts in one pass. The parser calls the
 * reader for each token, and a depth counter decides whether the token belongs to the top level.
 * The caller gets either a whole result or just an error.
 */
#include "platform/sdk/RemoteConfigDocument.h"

#include <nlohmann/json.hpp>

namespace sdk {

namespace {

// Walks the document once, keeping the top-level values; the SAX interface hands over a
// number's own text, so nothing is lost to a round trip through double.
class TopLevelReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TopLevelReader(RemoteConfigDocument& doc) : doc_(doc) {}

  bool null() override { return other(); }
  bool boolean(bool) override { return other(); }
  bool number_integer(number_integer_t v) override { return text(std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override { return text(std::to_string(v)); }
  bool number_float(number_float_t, const string_t& raw) override { return text(raw); }
  bool string(string_t& s) override { return text(s); }
  bool binary(binary_t&) override { return other(); }
  bool start_object(std::size_t) override {
    // A top-level array or plain value leaves this false, which later refuses the document.
    if (depth_ == 0) topIsObject_ = true;
    else if (depth_ == 1) doc_.skipped.push_back(key_);
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 1) doc_.skipped.push_back(key_);
    ++depth_;
    return true;
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool key(string_t& k) override {
    // Nested keys must not replace the top-level key being handled.
    if (depth_ == 1) key_ = k;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    doc_.error = "not valid JSON (at byte " + std::to_string(position) + ")";
    // Returning false stops the parser.
    return false;
  }

  bool topIsObject() const { return topIsObject_; }

 private:
  bool text(const std::string& v) {
    if (depth_ == 1) put(v);
    return true;
  }
  bool other() {
    if (depth_ == 1) doc_.skipped.push_back(key_);
    return true;
  }
  // A repeated key keeps its first place and its last value.
  void put(const std::string& v) {
    // A linear search keeps document order without a second index.
    for (auto& [k, existing] : doc_.values)
      if (k == key_) {
        existing = v;
        return;
      }
    doc_.values.emplace_back(key_, v);
  }

  RemoteConfigDocument& doc_;
  int depth_ = 0;
  bool topIsObject_ = false;
  std::string key_;
};

}  // namespace

RemoteConfigDocument readRemoteConfigDocument(std::string_view text) {
  RemoteConfigDocument doc;
  TopLevelReader reader(doc);
  const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &reader);
  if (!parsed || !doc.error.empty()) {
    if (doc.error.empty()) doc.error = "not valid JSON";
  } else if (!reader.topIsObject()) {
    doc.error = "not a JSON object";
  }
  // Values gathered before the error are dropped: {"a":"1", has already stored "a" when parsing
  // fails.
  if (!doc.error.empty()) {
    doc.values.clear();
    doc.skipped.clear();
  }
  return doc;
}

}  // namespace sdk
