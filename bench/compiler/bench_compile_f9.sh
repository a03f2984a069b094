#!/bin/sh
# bench_compile_f9 <drive>: F9's compile and link of the fifty-line program (Zumc and Vokl, as
# the tutor runs them) against the host compiler doing the same by hand, with the goal beside it.
set -eu
drive=${1:-}
out=$(sh "@QUIB_SOURCE_DIR@/bench/compiler/compile_bench.sh" ${drive:+"$drive"} 10)
f9=$(echo "$out" | sed -n 's/^compile_f9_ms=//p')
hand=$(echo "$out" | sed -n 's/^compile_by_hand_ms=//p')
ratio=$(echo "$out" | sed -n 's/^compile_ratio=//p')
echo "f9 compile of a 50-line program: $f9 ms, host compiler alone $hand ms, $((f9 - hand)) ms more, ratio $ratio (goal: at most 20 ms more, ratio at most 1.2)"
