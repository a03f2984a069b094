# Benchmark figures against their goals, for bench/run (sourced by it). A benchmark prints one
# line per figure: its name, its value, then anything that helps the reader. After its `bench`
# line, each of its figures has a `figure` line with its goal; `report` lists the figures that
# met their goal, then the missed ones and the failed benchmarks, and returns 1 when there is any.
#
#   bench bench_course "$build/bench/course/bench_course" "$build/drive"
#   figure course.index_load_ms '<=' 2 ms
#   report

out=$(mktemp -d "${TMPDIR:-/tmp}/quib-bench-run.XXXXXX")
trap 'rm -rf "$out"' EXIT
met=()      # verdict lines of the figures that met their goal
missed=()   # verdict lines of missed goals, failed benchmarks and absent figures
ran=()      # every command line that `bench` ran
last=""     # the output of the latest benchmark, where `figure` reads its values

# bench NAME COMMAND [ARG...]: runs one benchmark (a program: ten minutes at most; or a shell
# function), shows what it printed and keeps it for the `figure` lines that follow.
bench() {
  local name=$1 rc
  shift
  echo "== $name"
  last="$out/$name"
  ran+=("$*")
  if [[ $(type -t "$1") == function ]]; then
    "$@" >"$last"
  else
    timeout 600 "$@" >"$last"
  fi
  rc=$?
  sed 's/^/   /' "$last"
  if ((rc == 124)); then
    missed+=("$(printf '  %-7s %s: no end after 600 s' FAILED "$name")")
  elif ((rc != 0)); then
    missed+=("$(printf '  %-7s %s: exit status %d' FAILED "$name" "$rc")")
  fi
}

# figure NAME OP GOAL UNIT: the value the latest benchmark printed for NAME, against GOAL. OP is
# <=, <, >= or >, read as "the value must be OP GOAL". A figure the benchmark did not print, or
# printed without a number, counts as missed.
figure() {
  local name=$1 op=$2 goal=$3 unit=$4 value verdict line
  case "$op" in
    '<=' | '<' | '>=' | '>') ;;
    *) echo "figure $name: no such comparison '$op'" >&2; exit 2 ;;
  esac
  value=$(awk -v n="$name" '$1 == n { print $2; exit }' "$last")
  if [[ ! "$value" =~ ^-?[0-9]+(\.[0-9]+)?$ ]]; then
    missed+=("$(printf '  %-7s %-34s %12s        (goal %s %s %s)' ABSENT "$name" '-' "$op" "$goal" "$unit")")
    return
  fi
  if awk -v v="$value" -v g="$goal" -v op="$op" \
       'BEGIN { exit !(op == "<=" ? v <= g : op == "<" ? v < g : op == ">=" ? v >= g : v > g) }'; then
    verdict=met
  else
    verdict=MISSED
  fi
  line=$(printf '  %-7s %-34s %12s %-6s (goal %s %s %s)' "$verdict" "$name" "$value" "$unit" "$op" "$goal" "$unit")
  if [[ $verdict == met ]]; then met+=("$line"); else missed+=("$line"); fi
}

# report: the figures that met their goal, then the missed and failed ones; 1 when there is any.
report() {
  echo "== Figures against their goals"
  ((${#met[@]} == 0)) || printf '%s\n' "${met[@]}"
  if ((${#missed[@]})); then
    echo "== Missed or failed: ${#missed[@]}"
    printf '%s\n' "${missed[@]}"
    return 1
  fi
  echo "== Every goal met"
}
