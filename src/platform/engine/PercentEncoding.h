// Percent-encoding of a value placed in an address's query: every byte but the unreserved
// characters (letters, digits, "-", ".", "_", "~") becomes %XX, so the value can never add a
// parameter, a fragment or a space to the address it goes into.
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::string percentEncode(std::string_view value);

}  // namespace eng
