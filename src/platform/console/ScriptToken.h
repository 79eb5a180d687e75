// The pieces of a script line, and the complaint the tokeniser, the address resolver and the
// value parser raise about them (the session adds FILE:LINE and turns it into exit 2).
#pragma once

#include <string>

namespace eng {

struct ScriptToken {
  std::string text;     // quotes removed, escapes resolved
  bool quoted = false;  // written in double quotes
};

struct ScriptInputError {
  std::string why;
};

}  // namespace eng
