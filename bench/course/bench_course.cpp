// Course index figures, measured on a generated course in a throwaway folder:
//   course.index_load_ms      loading "\Quib\Book\QuibBook.Dat" (16 chapters)
//   course.rebuild_1mb_ms     rebuilding the index of a 1 MB course of 16 books
// Each figure is the median of repeated runs. Output: "<name> <value> ms  <notes>", one line per
// figure (bench/run holds the goals); exit code 1 when the course could not be made or read.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "course/course_index.h"
#include "dos/dos_path.h"

namespace {

// One book of about bytes bytes: a chapter line, then topics with a lesson text and an example.
std::string makeBook(int chapter, std::size_t bytes) {
  std::string book = ".Chapter \xb5\xda" + std::to_string(chapter + 1) + "\xd5\xc2 Course chapter\r\n";
  for (int topic = 0; book.size() < bytes; ++topic) {
    book += ".Topic \xb1\xe4\xc1\xbf topic " + std::to_string(topic) + "\r\n[Lesson]\r\n";
    for (int line = 0; line < 40; ++line) {
      book += "'C14\xd5\xe2\xca\xc7\xd2\xbb\xd0\xd0\xbf\xce\xce\xc4 lesson text of the course, line " +
              std::to_string(line) + "\r\n";
    }
    book += "'End\r\n[Example]\r\n'Source\r\nmain()\r\n{\r\n\tint a;\r\n\ta=3;\r\n}\r\n'End\r\n'End\r\n";
  }
  return book;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename F>
double timeMs(int runs, F&& f) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    auto start = std::chrono::steady_clock::now();
    if (!f()) return -1;
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return median(times);
}

}  // namespace

int main() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/quib-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path drive = pattern;
  std::filesystem::create_directories(drive / "Quib/Book");
  std::size_t total = 0;
  for (int i = 0; i < courseBookCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "QubBook.%03d", i + 1);
    std::string book = makeBook(i, (1u << 20) / courseBookCount);
    total += book.size();
    std::ofstream(drive / "Quib/Book" / name, std::ios::binary) << book;
  }
  dos_set_drive_root(drive.c_str());

  std::string error;
  double rebuild = timeMs(21, [&] { return TCourseIndex().rebuild(&error) == 1; });
  double load = timeMs(201, [] { return TCourseIndex().load() == 1; });
  TCourseIndex check;
  int topics = 0;
  if (check.load()) {
    for (short c = 0; c < check.getChapterCount(); ++c) topics += check.getTopicCount(c);
  }
  std::filesystem::remove_all(drive);
  if (rebuild < 0 || load < 0) {
    std::fprintf(stderr, "bench_course: %s\n", error.empty() ? "the index could not be read" : error.c_str());
    return 1;
  }
  std::printf("course.index_load_ms %.3f ms  [16 chapters, %d topics]\n", load, topics);
  std::printf("course.rebuild_1mb_ms %.3f ms  [%zu bytes in 16 books]\n", rebuild, total);
  return 0;
}
