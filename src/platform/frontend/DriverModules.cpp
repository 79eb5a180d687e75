#include "platform/frontend/DriverModules.h"

#ifdef BUSLINE_SANITIZED
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>
#endif

namespace eng {

#ifdef BUSLINE_SANITIZED

namespace {

// The GL and EGL loaders, Mesa's drivers and the libraries they pull in: SDL unloads them all
// when its video ends.
bool driverModule(const char* path) {
  for (const char* part : {"_dri.so", "libLLVM", "libgallium", "/libEGL", "/libGL", "/libglapi"})
    if (std::strstr(path, part)) return true;
  return false;
}

}  // namespace

void keepDriverModulesLoaded() {
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && driverModule(info->dlpi_name))
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &paths);
  // A further reference with RTLD_NODELETE: the module stays when the driver closes its own.
  for (const std::string& p : paths) dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

void keepDriverModulesLoaded() {}

#endif

}  // namespace eng
