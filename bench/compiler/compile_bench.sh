#!/bin/sh
# The F9 path: Zumc and Vokl compile and link a fifty-line program, against the host compiler
# doing the same compile and link by hand. Prints the times in milliseconds and their ratio.
#   bench/compiler/compile_bench.sh [drive folder, default build/drive] [runs, default 10]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
drive=${1:-"$here/../../build/drive"}
runs=${2:-10}
cc=${QUIB_CC:-gcc}
[ -x "$drive/Quib/Bin/VarnoIns.Cfg" ] || { echo "compile_bench: no staged compiler in $drive" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quibbench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
mkdir -p "$work/Quib/Bin" "$work/Quib/Obj" "$work/Quib/User"
cp "$drive/Quib/Bin/VarnoIns.Cfg" "$work/Quib/Bin/Zumc.Exe"
cp "$drive/Quib/Bin/VarnoLoa.cfg" "$work/Quib/Bin/Vokl.exe"
cp -R "$drive/Quib/Include" "$drive/Quib/Lib" "$work/Quib/"
cp "$here/sample.c" "$work/Quib/User/Sample.c"

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

zumc() {
  (cd "$work/Quib/Bin" && QUIB_DRIVE="$work" PATH="$work/Quib/Bin:$work/Quib:$PATH" ./Zumc.Exe \
     '-L\Quib\Lib' '-I\Quib\Include' -ml '-n\Quib\Obj' "$work/Quib/User/Sample.c" '\Quib\Lib\Graphics.lib' >/dev/null)
}
by_hand() {
  "$cc" -c -std=gnu89 -I"$work/Quib/Include" -o "$work/hand.o" "$work/Quib/User/Sample.c"
  "$cc" -o "$work/hand" "$work/Quib/Lib/C0L.obj" "$work/hand.o" -Wl,--start-group "$work/Quib/Lib/Graphics.lib" \
     "$work/Quib/Lib/Quibrtl.lib" -Wl,--end-group $(pkg-config --libs sdl2 2>/dev/null || true) -lpng -lm -lpthread
}

zumc; by_hand  # warm the caches
start=$(now_ms); i=0; while [ $i -lt "$runs" ]; do zumc; i=$((i + 1)); done; t_zumc=$(( ($(now_ms) - start) / runs ))
start=$(now_ms); i=0; while [ $i -lt "$runs" ]; do by_hand; i=$((i + 1)); done; t_hand=$(( ($(now_ms) - start) / runs ))
[ "$t_hand" -gt 0 ] || t_hand=1
echo "compile_f9_ms=$t_zumc"
echo "compile_by_hand_ms=$t_hand"
echo "compile_ratio=$(awk "BEGIN { printf \"%.2f\", $t_zumc / $t_hand }")"
