// quib_mkindex: writes the course index of a staged drive.
//     quib_mkindex <drive folder>
// The drive folder is the one that holds Quib/. The 16 books "\QUIB\BOOK\QubBook.001" to ".016"
// are scanned and "\Quib\Book\QuibBook.Dat" is written (replaced whole) with current chapter and
// topic 0. Exit code 0 when written, 1 with a message when a book is missing or unusable (the old
// index is then left as it was), 2 on a wrong command line.
#include <cstdio>
#include <string>

#include "course/course_index.h"
#include "dos/dos_path.h"

int main(int argc, char** argv) {
  if (argc != 2 || !argv[1][0]) {
    std::fprintf(stderr, "usage: %s <drive folder that holds Quib/>\n", argc > 0 ? argv[0] : "quib_mkindex");
    return 2;
  }
  dos_set_drive_root(argv[1]);
  TCourseIndex index;
  std::string error;
  if (!index.rebuild(&error)) {
    std::fprintf(stderr, "quib_mkindex: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
