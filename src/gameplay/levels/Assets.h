// Where the authored data lives: the assets folder of the source tree, built in, unless a run
// names another (`--assets DIR`, for a level author trying a folder of their own).
#pragma once

#include <string>

namespace levels {

std::string assetsDir();
void setAssetsDir(const std::string& dir);  // empty: the built-in folder again
std::string assetPath(const std::string& relative);  // assetsDir() + "/" + relative
std::string prefabDir();

}  // namespace levels
