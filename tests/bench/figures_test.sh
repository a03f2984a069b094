#!/usr/bin/env bash
# bench/figures.sh with stand-in benchmarks: each case runs a small bench/run of its own and
# checks the verdict lines, their order and the exit status.
#   figures_test.sh <path of bench/figures.sh>
set -u
figures=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/quib-figures-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# check NAME WANTED_STATUS SCRIPT PATTERN...: runs SCRIPT after figures.sh; the output must hold
# each PATTERN (extended regular expressions), on lines in the order given.
check() {
  local name=$1 wanted=$2 script=$3 status output line=0 at pattern
  shift 3
  output=$(TMPDIR="$work" bash -c ". '$figures'; $script" 2>&1)
  status=$?
  if ((status != wanted)); then
    echo "FAIL $name: exit status $status, wanted $wanted"$'\n'"$output"
    failures=$((failures + 1))
    return
  fi
  for pattern in "$@"; do
    at=$(printf '%s\n' "$output" | awk -v from="$line" -v re="$pattern" 'NR > from && $0 ~ re { print NR; exit }')
    if [[ -z "$at" ]]; then
      echo "FAIL $name: no line matching '$pattern' after line $line"$'\n'"$output"
      failures=$((failures + 1))
      return
    fi
    line=$at
  done
}

# Stand-in benchmarks: shell functions that print figure lines, or fail.
prints='fast() { echo "a.ms 1.5 ms  notes"; echo "b.ms 9 ms"; echo "c.rate 120 per s"; }'

check "every goal met" 0 "$prints; bench fast fast; figure a.ms '<=' 2 ms; figure c.rate '>=' 100 'per s'; report" \
  '^== fast' '^   a.ms 1.5 ms  notes' '^== Figures against' 'met +a\.ms +1\.5 ms +\(goal <= 2 ms\)' \
  'met +c\.rate +120' '^== Every goal met'

check "a missed goal comes last and fails the run" 1 \
  "$prints; bench fast fast; figure b.ms '<=' 5 ms; figure a.ms '<' 2 ms; report" \
  'met +a\.ms' '^== Missed or failed: 1' 'MISSED +b\.ms +9 ms +\(goal <= 5 ms\)'

check "a value on its goal meets <= and >=, and misses < and >" 1 \
  "$prints; bench fast fast; figure a.ms '<=' 1.5 ms; figure c.rate '>=' 120 'per s';
   figure a.ms '<' 1.5 ms; figure c.rate '>' 120 'per s'; report" \
  'met +a\.ms' 'met +c\.rate' '^== Missed or failed: 2' 'MISSED +a\.ms' 'MISSED +c\.rate'

check "a failed benchmark fails the run, and its figures are absent" 1 \
  "broken() { echo 'half a line'; return 3; }; bench broken broken; figure a.ms '<=' 2 ms; report" \
  '^== Missed or failed: 2' 'FAILED +broken: exit status 3' 'ABSENT +a\.ms'

check "a program that fails counts as well" 1 "bench false false; report" 'FAILED +false: exit status 1'

check "a figure printed without a number is absent" 1 \
  "odd() { echo 'a.ms fast ms'; }; bench odd odd; figure a.ms '<=' 2 ms; report" 'ABSENT +a\.ms'

check "figures are read from the latest benchmark only" 1 \
  "$prints; other() { echo 'z.ms 1 ms'; }; bench fast fast; bench other other; figure a.ms '<=' 2 ms; report" \
  'ABSENT +a\.ms'

check "an unknown comparison stops the run" 2 "$prints; bench fast fast; figure a.ms '=<' 2 ms; report" \
  "no such comparison '=<'"

((failures == 0)) && echo "all cases passed"
exit $((failures > 0))
