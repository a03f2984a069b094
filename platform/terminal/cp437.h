// The Unicode look-alikes of code page 437, for the framework's graphic cells.
#pragma once
#include <cstdint>

namespace term {

// The Unicode character that shows code-page-437 character ch (0 and 255 show as a space).
char32_t cp437ToUnicode(std::uint8_t ch);

}  // namespace term
