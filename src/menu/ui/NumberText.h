// How the interface labels write numbers.
#pragma once

#include <string>

namespace ui {

// The plain form of a single-precision number: up to seven significant digits, no trailing
// zeros ("11264", "11.03516").
std::string singleText(float value);

// The nearest whole number, halves away from zero ("4.5" gives "5", "-0.4" gives "0").
std::string wholeText(float value);

// A progress bar's fill (0..1) as a percentage label: the whole number nearest to fill × 100 in
// single precision, an exact half going to the even neighbour, then " %" ("12 %" at 0.125).
std::string percentText(float fill);

}  // namespace ui
