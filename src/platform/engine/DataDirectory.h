// Where the game keeps its preference store and log: $XDG_DATA_HOME/busline, else
// ~/.local/share/busline, unless the command line names another directory.
#pragma once

#include <string>

namespace eng {

struct DataDirectory {
  std::string path;
  std::string error;  // why the directory cannot be used; empty when it can
  bool usable() const { return error.empty(); }
};

std::string defaultDataDirectory();
// Creates the directory (and its parents) if needed and checks that it is writable.
DataDirectory prepareDataDirectory(const std::string& path);

// The directory this run keeps its files in (set once storage is set up); empty when the run
// keeps nothing on disk (tests, an unusable directory).
const std::string& activeDataDirectory();
void setActiveDataDirectory(const std::string& path);

}  // namespace eng
