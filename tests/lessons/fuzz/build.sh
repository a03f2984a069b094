#!/bin/sh
# Builds the lesson fuzzer with clang and libFuzzer, apart from the normal gcc build:
#   tests/lessons/fuzz/build.sh <build folder>
# then run e.g.  <build folder>/tests/lessons/fuzz/fuzz_lessons -max_total_time=600 <corpus>
# (seed the corpus with the staged books: a byte 0 before each book's bytes.)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=${1:-$PWD/build-lessons-fuzz}
flags="-g -O1 -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DQUIB_LESSONS_FUZZ=ON \
  -DQUIB_COMPONENTS="platform/terminal;platform/dos;platform/rtl;platform/vga;platform/speaker;platform/bgi;platform/framework;tutor;tests" \
  -DQUIB_TEST_AREAS="lessons"
cmake --build "$out" -j8 --target fuzz_lessons
