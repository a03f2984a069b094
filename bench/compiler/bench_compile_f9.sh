#!/bin/sh
# bench_compile_f9 <drive>: F9's compile and link of the fifty-line program (Zumc and Vokl, as
# the tutor runs them) against the host compiler doing the same by hand. Prints the time added
# and the ratio, one figure a line (name, value, unit, what it means).
set -eu
drive=${1:-}
out=$(sh "@CMAKE_CURRENT_SOURCE_DIR@/compile_bench.sh" ${drive:+"$drive"} 10)
f9=$(echo "$out" | sed -n 's/^compile_f9_ms=//p')
hand=$(echo "$out" | sed -n 's/^compile_by_hand_ms=//p')
ratio=$(echo "$out" | sed -n 's/^compile_ratio=//p')
echo "compiler.f9_added_ms $((f9 - hand)) ms  [Zumc and Vokl $f9 ms, the host compiler alone $hand ms, a 50-line program]"
echo "compiler.f9_ratio $ratio x  [the same two times]"
