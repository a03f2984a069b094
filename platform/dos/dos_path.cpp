/*
 * Wraps the C path mapping for C++ callers, copying each view into a string first because the C
 * functions need a terminating zero.
 */
#include "dos_path.h"

#include <climits>

namespace dos {

std::string hostPath(std::string_view dosPath) {
  std::string in(dosPath);
  char out[PATH_MAX];
  if (dos_map_path(in.c_str(), out, sizeof out) != 0) return {};
  return out;
}

std::string hostPathIn(const std::string& hostFolder, std::string_view dosPath) {
  std::string in(dosPath);
  char out[PATH_MAX];
  if (dos_map_path_in(hostFolder.c_str(), in.c_str(), out, sizeof out) != 0) return {};
  return out;
}

}  // namespace dos
