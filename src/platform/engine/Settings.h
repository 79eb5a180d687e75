// The settings document (assets/settings.json): identifiers, addresses, prices and other
// values authored with the game, read by dotted path ("ads.direct.banner"). Loaded once on
// first use. A missing or unreadable document, or a missing key, is reported with the file
// and the key, and the read gives the fallback, so the game runs on without that setting.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Settings {
 public:
  // The document the game ships, in the assets folder (good until the folder changes).
  static const Settings& shared();
  // Reads another document; `error` says why it could not be read (empty when it could).
  static Settings fromFile(const std::string& path);
  static Settings fromText(std::string_view json, const std::string& name);
  // Replaces the shared document (tests, `--assets`).
  static void setShared(Settings s);

  Settings();
  ~Settings();
  Settings(Settings&&) noexcept;
  Settings& operator=(Settings&&) noexcept;

  const std::string& file() const { return file_; }
  const std::string& error() const { return error_; }
  bool ok() const { return error_.empty(); }

  bool has(std::string_view key) const;
  // A text value; a missing key or one of another type logs an error line naming the file and
  // the key, and gives `fallback`.
  std::string text(std::string_view key, const std::string& fallback = {}) const;
  double number(std::string_view key, double fallback) const;
  bool flag(std::string_view key, bool fallback) const;
  // The keys of an object, in document order.
  std::vector<std::string> keys(std::string_view objectKey) const;

 private:
  struct Doc;
  std::unique_ptr<Doc> doc_;
  std::string file_;
  std::string error_;
};

// The assets folder: the source tree's, built in, unless the command line names another
// (empty: the built-in one again). A folder without a settings document reads the built-in
// folder's.
std::string assetsDirectory();
void setAssetsDirectory(const std::string& dir);

}  // namespace eng
