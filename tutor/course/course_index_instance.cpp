// The program's course index over the program's lifetime: loaded by static construction before
// main runs, written back with the current chapter and topic by static destruction after main
// returns (and on exit()). Only the program Quib links this file, so tests and tools that use
// TCourseIndex never load or rewrite the drive's index by accident. An abnormal end (abort)
// skips the write-back.
#include "course/course_index.h"

namespace {

struct CourseIndexLifetime {
  CourseIndexLifetime() { initCourseIndex(); }
  ~CourseIndexLifetime() { doneCourseIndex(); }
};

// Right after courseIndex itself (priority 101) and before every other static object, so it is
// also destroyed after all of them and before courseIndex.
__attribute__((init_priority(102))) CourseIndexLifetime courseIndexLifetime;

}  // namespace
