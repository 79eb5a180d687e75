// How the timed mode's labels write seconds.
#pragma once

#include <string>

namespace gameplay {

// "mm:ss": minutes and seconds of the span, two digits each, hours and the fraction of a second
// left out, no sign (a span just below zero reads 00:00). The span is first rounded to whole
// milliseconds, so 89.9996 s reads 01:30.
std::string minutesSeconds(double seconds);

// The whole seconds, fraction dropped, then " s": "30 s".
std::string wholeSeconds(float seconds);

}  // namespace gameplay
