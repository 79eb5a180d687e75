// Where the authored data lives: the assets folder of the source tree, built in.
#pragma once

#include <string>

namespace levels {

std::string assetsDir();
std::string assetPath(const std::string& relative);  // assetsDir() + "/" + relative
std::string prefabDir();

}  // namespace levels
