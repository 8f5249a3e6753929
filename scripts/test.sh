#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   bash scripts/test.sh                # what CI runs
#   bash scripts/test.sh --stress 5     # the same with five busy processes per core beside it
# Every stage runs even when an earlier one failed (a failed build skips only the stages that
# need what it builds); each stage's result is printed at the end and the exit status is 1 when
# any stage failed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${PAVIX_JOBS:-$(nproc)}
# Many tests spend their time waiting for a card's answer, a time-out or LibreOffice (which
# queues on its own slots): twice as many tests as cores keeps the cores busy.
test_jobs=$((2 * jobs))
stress=0
while [ $# -gt 0 ]; do
  case "$1" in
    --stress) stress=${2:?"--stress needs the number of busy processes per core"}; shift 2 ;;
    *) echo "test.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done

results=()
failed=0
stage() { # stage <name> <command...>: runs the command and records how it ended
  local name=$1 start=$SECONDS status
  shift
  echo "==== $name"
  "$@"
  status=$?
  if [ $status -eq 0 ]; then
    results+=("passed  $name ($((SECONDS - start)) s)")
  else
    results+=("FAILED  $name ($((SECONDS - start)) s, exit $status)")
    failed=1
  fi
  return $status
}
skipped() { results+=("skipped $1 (needs $2)"); failed=1; }

busy=()
start_load() {
  [ "$stress" -gt 0 ] || return 0
  local count=$((stress * $(nproc)))
  echo "==== $count busy processes beside the tests"
  for _ in $(seq "$count"); do
    bash -c 'while :; do :; done' &
    busy+=($!)
  done
}
stop_load() {
  [ ${#busy[@]} -gt 0 ] || return 0
  kill "${busy[@]}" 2>/dev/null
  wait "${busy[@]}" 2>/dev/null
  busy=()
}
trap stop_load EXIT

main_build() {
  cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
    cmake --build "$here/build" --parallel "$jobs"
}
main_tests() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$here/build" --output-on-failure \
    --parallel "$test_jobs" --timeout 900
}
# The fuzz targets of the readers of outside files build with clang and run their seed corpora
# once under AddressSanitizer and UndefinedBehaviorSanitizer: only they and the libraries they
# link are built (no windows, no benchmarks).
fuzz_build() {
  cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPAVIX_FUZZ=ON -DPAVIX_WIDGETS=OFF \
    -DPAVIX_BENCH=OFF &&
    cmake --build "$here/build-fuzz" --target fuzz_targets --parallel "$jobs"
}
fuzz_seeds() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$here/build-fuzz" -L fuzz --output-on-failure \
    --parallel "$test_jobs" --timeout 900
}

stage "install" bash "$here/scripts/install-deps.sh" || exit 1
if stage "build" main_build; then
  start_load
  stage "tests" main_tests
  stop_load
else
  skipped "tests" "build"
fi
if stage "fuzz build" fuzz_build; then
  start_load
  stage "fuzz seeds" fuzz_seeds
  stop_load
else
  skipped "fuzz seeds" "fuzz build"
fi

echo
echo "==== Stages"
printf '%s\n' "${results[@]}"
exit $failed
