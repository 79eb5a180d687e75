#include "menu/ui/NumberText.h"

#include <cmath>
#include <cstdio>

namespace ui {

std::string singleText(float value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  return buf;
}

std::string wholeText(float value) {
  const double rounded = std::round(static_cast<double>(value));  // halves away from zero
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", rounded == 0 ? 0.0 : rounded);
  return buf;
}

std::string percentText(float fill) {
  const float p = fill * 100.0f;
  const float rounded = std::nearbyint(p);  // the default rounding mode sends halves to even
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f %%", static_cast<double>(rounded == 0 ? 0.0f : rounded));
  return buf;
}

}  // namespace ui
