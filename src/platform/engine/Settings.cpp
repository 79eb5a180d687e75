/*
 * Parses a JSON settings document and answers typed reads by walking dotted paths through it. The
 * shared instance sits in a lazily filled slot, which choosing another assets folder empties and
 * setShared overwrites. Loading failures are stored in the object instead of thrown, and such a
 * document holds no keys, so later reads take their fallbacks.
 */
#include "platform/engine/Settings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/JsonNesting.h"
#include "platform/engine/Log.h"

namespace eng {

// Kept out of the header so that its users need not include the JSON library. The ordered variant
// preserves document order, which keys() relies on.
struct Settings::Doc {
  nlohmann::ordered_json json;
};

namespace {

std::string& chosenDir() {
  static std::string dir;
  return dir;
}

std::unique_ptr<Settings>& sharedSlot() {
  static std::unique_ptr<Settings> s;
  return s;
}

// The value at a dotted path, or null when some step is missing.
const nlohmann::ordered_json* at(const nlohmann::ordered_json& root, std::string_view key) {
  const nlohmann::ordered_json* node = &root;
  // For "ads.banner" the first round steps into "ads" and leaves "banner", and the second leaves
  // an empty key, which ends the walk. An empty key therefore gives the root itself. Arrays cannot
  // be stepped into, and a name that contains a dot cannot be reached.
  while (!key.empty()) {
    const size_t dot = key.find('.');
    const std::string step(key.substr(0, dot));
    if (!node->is_object()) return nullptr;
    auto it = node->find(step);
    if (it == node->end()) return nullptr;
    node = &*it;
    key = dot == std::string_view::npos ? std::string_view() : key.substr(dot + 1);
  }
  return node;
}

}  // namespace

std::string assetsDirectory() { return chosenDir().empty() ? BUSLINE_ASSETS_DIR : chosenDir(); }

void setAssetsDirectory(const std::string& dir) {
  chosenDir() = dir;
  // This also drops a document given to setShared, and references obtained earlier from shared()
  // dangle.
  sharedSlot().reset();  // read again from the folder now chosen
}

Settings::Settings() : doc_(std::make_unique<Doc>()) {}
// The destructor and moves are defined here because unique_ptr needs the complete Doc to delete
// it. A moved-from object has no Doc and must not be read.
Settings::~Settings() = default;
Settings::Settings(Settings&&) noexcept = default;
Settings& Settings::operator=(Settings&&) noexcept = default;

const Settings& Settings::shared() {
  auto& slot = sharedSlot();
  if (!slot) {
    std::string path = assetsDirectory() + "/settings.json";
    // Only a missing file leads to the built-in folder; one that exists but fails to parse is kept
    // with its error. The slot is then filled, so the error is logged once and loading is not
    // retried.
    if (!std::filesystem::exists(path)) path = std::string(BUSLINE_ASSETS_DIR) + "/settings.json";
    slot = std::make_unique<Settings>(fromFile(path));
    if (!slot->ok()) Log::error(slot->error());
  }
  return *slot;
}

void Settings::setShared(Settings s) { sharedSlot() = std::make_unique<Settings>(std::move(s)); }

Settings Settings::fromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Settings s;
    s.file_ = path;
    s.error_ = path + ": cannot be read";
    return s;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return fromText(text.str(), path);
}

Settings Settings::fromText(std::string_view json, const std::string& name) {
  Settings s;
  s.file_ = name;
  try {
    if (auto at = jsonNestedDeeperThan(json)) {
      s.error_ = name + ": nested deeper than " + std::to_string(kMaxJsonNesting) + " objects and arrays (at byte " +
                 std::to_string(*at) + ")";
    } else {
      s.doc_->json = nlohmann::ordered_json::parse(json);
      if (!s.doc_->json.is_object()) s.error_ = name + ": the settings document is not a JSON object";
    }
  } catch (const nlohmann::json::exception& e) {
    // Not only parse errors: a number beyond the double range is an out_of_range.
    s.error_ = name + ": not valid JSON (" + e.what() + ")";
  }
  // A document such as [1] parses but is not an object, so it too is replaced by an empty one.
  if (!s.error_.empty()) s.doc_->json = nlohmann::ordered_json::object();
  return s;
}

bool Settings::has(std::string_view key) const { return at(doc_->json, key) != nullptr; }

std::string Settings::text(std::string_view key, const std::string& fallback) const {
  const auto* v = at(doc_->json, key);
  // Types are not converted: a number stored under the key is reported as not text. A JSON null
  // counts as present for has(), yet gives the fallback here.
  if (v && v->is_string()) return v->get<std::string>();
  Log::error(file_ + ": setting \"" + std::string(key) + "\" " + (v ? "is not text" : "is missing"));
  return fallback;
}

double Settings::number(std::string_view key, double fallback) const {
  const auto* v = at(doc_->json, key);
  // Integers and fractions both pass, so 3 reads as 3.0, but the text "3" does not.
  if (v && v->is_number()) return v->get<double>();
  Log::error(file_ + ": setting \"" + std::string(key) + "\" " + (v ? "is not a number" : "is missing"));
  return fallback;
}

bool Settings::flag(std::string_view key, bool fallback) const {
  const auto* v = at(doc_->json, key);
  if (v && v->is_boolean()) return v->get<bool>();
  Log::error(file_ + ": setting \"" + std::string(key) + "\" " + (v ? "is not true or false" : "is missing"));
  return fallback;
}

std::vector<std::string> Settings::keys(std::string_view objectKey) const {
  std::vector<std::string> out;
  // Unlike the typed reads, a missing key or a value that is not an object gives an empty list
  // without logging. Only the direct keys are listed, not dotted paths.
  const auto* v = at(doc_->json, objectKey);
  if (v && v->is_object())
    for (auto it = v->begin(); it != v->end(); ++it) out.push_back(it.key());
  return out;
}

}  // namespace eng
