// A display for window tests: the one in DISPLAY when it answers, else an Xvfb server of our
// own on a free display number, started on first use and stopped when the test program ends.
#pragma once

#include <string>

namespace test {

// False (with the reason) when neither works; window tests then fail with that reason.
bool ensureDisplay(std::string& why);

}  // namespace test
