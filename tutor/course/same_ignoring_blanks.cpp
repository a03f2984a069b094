#include "course/typed_line_check.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

short sameIgnoringBlanks(const char* typed, const char* expected) {
  // Set while expected has had a blank since the last byte that matched: only then may typed
  // carry blanks here.
  bool blankAllowed = false;
  for (; *expected; ++expected) {
    if (isBlank(*expected)) {
      blankAllowed = true;
      continue;
    }
    while (*typed != *expected) {
      if (blankAllowed && isBlank(*typed))
        ++typed;
      else
        return 0;
    }
    ++typed;
    blankAllowed = false;
  }
  while (isBlank(*typed)) ++typed;
  return *typed == '\0' ? 1 : 0;
}
