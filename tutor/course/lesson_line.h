// The program-wide line buffer of a lesson: every book line that the player and the section
// runners read lands here (at most 127 bytes and the terminating zero), and the [Practice] and
// [Explore] runners build their hint lines in it.
#pragma once

#include <cstddef>

inline constexpr std::size_t lessonLineSize = 128;
extern char lessonLine[lessonLineSize];
