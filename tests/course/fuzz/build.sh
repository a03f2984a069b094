#!/bin/sh
# Builds the course fuzzer with clang and libFuzzer, apart from the normal build:
#   tests/course/fuzz/build.sh <output folder>
# then run e.g.  <output folder>/fuzz_course -max_total_time=600 <corpus folder>
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${1:-$PWD}
mkdir -p "$out"
flags="-g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all"
clang -std=c99 $flags -c -I"$root/platform" "$root/platform/dos/dos_path.c" -o "$out/dos_path.o"
clang++ -std=c++20 $flags \
  -I"$root/tutor" -I"$root/platform" \
  "$here/fuzz_course.cpp" \
  "$root/tutor/course/book_reader.cpp" "$root/tutor/course/script_format.cpp" \
  "$root/tutor/course/course_index.cpp" "$root/platform/dos/safe_save.cpp" \
  "$root/tutor/course/lesson_line.cpp" \
  "$root/platform/dos/dos_path.cpp" "$out/dos_path.o" \
  -o "$out/fuzz_course"
