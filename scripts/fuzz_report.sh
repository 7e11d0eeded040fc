#!/usr/bin/env bash
# What a `make fuzz` run found, read from its artifact folder and its logs.
#
#   fuzz_report.sh ARTIFACTS LOGS SLOW SECONDS JOBS CORPUS
#
# libFuzzer writes every input it keeps to ARTIFACTS under a prefix naming
# why: crash-, leak-, timeout-, oom- (and the sanitizers' reports in the logs)
# are findings, and the run fails (exit 1). slow-unit- only says that one input
# took longer than libFuzzer's report threshold (10 s); requests that are slow
# by design, such as the longest stream tubes, land there. Those are moved to
# SLOW and listed with the time the log gives for them, and do not fail the
# run; an input over the run's -timeout is a timeout- finding instead.
set -euo pipefail
artifacts=$1 logs=$2 slow=$3 seconds=$4 jobs=$5 corpus=$6

mkdir -p "$slow"
shopt -s nullglob
slow_units=("$artifacts"/slow-unit-*)
if ((${#slow_units[@]})); then
  # Each log names a slow unit on the line after "Slowest unit: N s:"; the
  # same input found by two jobs is listed once, with its longest time.
  declare -A took=()
  while read -r secs path; do
    name=${path##*/}
    if [ -z "${took[$name]:-}" ] || ((secs > took[$name])); then took[$name]=$secs; fi
  done < <(cat "$logs"/*.log 2>/dev/null |
    awk '/^Slowest unit: [0-9]+ s:/ { secs = $3; next }
         secs != "" && /Test unit written to .*slow-unit-/ { print secs, $NF } { secs = "" }')
  echo "fuzz: slow inputs (not failures), moved to $slow/:"
  for unit in "${slow_units[@]}"; do
    name=${unit##*/}
    mv -f "$unit" "$slow/"
    echo "  $name  ${took[$name]:-?} s"
  done
fi

findings=("$artifacts"/*)
if ((${#findings[@]})); then
  echo "fuzz: findings in $artifacts/ (logs in $logs/):"
  for f in "${findings[@]}"; do echo "  ${f##*/}"; done
  exit 1
fi
echo "fuzz: $seconds s on $jobs jobs, no findings; corpus of $(find "$corpus" -type f | wc -l) inputs"
