/*
 * Walks text by whole characters, one or two bytes each, always from the start, so that neither
 * cutting the end nor the beginning splits a pair.
 */
#include "textfit.h"

#include <cstring>

#include "tvtypes.h"

namespace {

// Pairs are read from the start, as the screen pairs them.
int charBytes(const char* s, int n, int len) {
  return (uchar(s[n]) >= 0xA1 && n + 1 < len && uchar(s[n + 1]) >= 0xA1) ? 2 : 1;
}

}  // namespace

int fitBytes(const char* s, int len, int width) {
  int n = 0;
  while (n < len) {
    int step = charBytes(s, n, len);
    if (n + step > width) break;
    n += step;
  }
  return n;
}

std::string fitTail(const char* s, int maxLen) {
  const int len = int(std::strlen(s));
  if (len <= maxLen) return s;
  // Below four cells the dots would leave no room for text, so the start is kept.
  if (maxLen < 4) return std::string(s, std::size_t(fitBytes(s, len, maxLen)));
  int n = 0;
  while (n < len && len - n > maxLen - 3) n += charBytes(s, n, len);
  return "..." + std::string(s + n);
}
