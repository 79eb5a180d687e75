// `busline --check-levels`: every level document (town, buses, passengers, the 29 templates,
// the countdown table) loaded and checked as the gameplay scene would, each problem printed.
#pragma once

#include <ostream>

namespace levels {

// Needs an engine. Prints one line per problem and a summary; returns 0 when there was none,
// 1 otherwise.
int checkLevels(std::ostream& out);

}  // namespace levels
