// In sanitized builds, the GL loader and driver modules the context loaded stay mapped until exit, so a
// leak report can name them and tools/lsan.supp can suppress what the drivers keep (unloaded,
// their frames would read "<unknown module>" and match nothing). Other builds: nothing to do.
#pragma once

namespace eng {

void keepDriverModulesLoaded();

}  // namespace eng
