#!/usr/bin/env bash
# Runs the whole test command several times in a row with five busy processes per core beside
# its test stages, and stops at the first run that fails:
#   bash scripts/stress-test.sh [runs, default 3]
# PAVIX_STRESS_PER_CORE changes the load (busy processes per core). Each run starts without the
# tests' shared LibreOffice conversions, so every run converts its documents under the load.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
per_core=${PAVIX_STRESS_PER_CORE:-5}
cache=${PAVIX_SOFFICE_CACHE:-/tmp/pavix-soffice-cache-$(id -u)}
summary=()
for run in $(seq "$runs"); do
  [ "$cache" = off ] || rm -rf "$cache"
  start=$SECONDS
  echo "######## run $run of $runs, $per_core busy processes per core ($(nproc) cores)"
  bash "$here/scripts/test.sh" --stress "$per_core"
  status=$?
  line="run $run: exit $status after $((SECONDS - start)) s, load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  summary+=("$line")
  echo "######## $line"
  [ $status -eq 0 ] || break
done
echo
printf '%s\n' "${summary[@]}"
[ ${#summary[@]} -eq "$runs" ] && [ $status -eq 0 ]
