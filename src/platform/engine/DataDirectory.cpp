/*
 * Picks the default data directory from the environment, checks a directory by trying to create
 * it, and remembers the one in use. Preparing a directory does not make it the active one; that
 * takes a separate call.
 */
#include "platform/engine/DataDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

std::string defaultDataDirectory() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/busline";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/busline";
  return ".busline";
}

DataDirectory prepareDataDirectory(const std::string& path) {
  DataDirectory d{path, {}};
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    d.error = "cannot create " + path + ": " + ec.message();
    return d;
  }
  if (!std::filesystem::is_directory(path, ec)) {
    d.error = path + " is not a directory";
    return d;
  }
  // Creating files in a directory needs search permission as well as write permission.
  if (access(path.c_str(), W_OK | X_OK) != 0) d.error = path + " is not writable";
  return d;
}

namespace {
std::string& active() {
  static std::string dir;
  return dir;
}
}  // namespace

const std::string& activeDataDirectory() { return active(); }
void setActiveDataDirectory(const std::string& path) { active() = path; }

}  // namespace eng
