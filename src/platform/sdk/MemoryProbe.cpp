/*
 * Reads the process's page counts from the proc filesystem and turns the resident count into
 * kilobytes, with the parsing kept apart from the file access.
 */
#include "platform/sdk/MemoryProbe.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace eng {

std::optional<int64_t> MemoryProbe::getUsedMemorySize() {
  std::ifstream file("/proc/self/statm");
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return residentKilobytes(text, sysconf(_SC_PAGESIZE));
}

std::optional<int64_t> MemoryProbe::residentKilobytes(const std::string& statm, long pageBytes) {
  if (pageBytes <= 0) return std::nullopt;
  std::istringstream in(statm);
  int64_t totalPages = 0;
  int64_t residentPages = 0;
  if (!(in >> totalPages >> residentPages) || residentPages < 0) return std::nullopt;
  // Multiplies before dividing to keep precision: 2500 pages of 4096 bytes give 10000.
  return residentPages * pageBytes / 1024;
}

}  // namespace eng
