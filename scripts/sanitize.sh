#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer in build-asan, runs every test there and ends with the list of
# findings: each one ends the test that made it, so that test fails.
#   bash scripts/sanitize.sh               # every test
#   bash scripts/sanitize.sh -L test_ui    # one executable's tests (any ctest arguments)
# PAVIX_JOBS sets the parallelism of the build and of the run (default: every core).
# Exit status: 0 every test passed, 1 a test failed (the list says which found something),
# 2 the build failed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${PAVIX_ASAN_BUILD:-$here/build-asan}
jobs=${PAVIX_JOBS:-$(nproc)}
bash "$here/scripts/install-deps.sh" || exit 2
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp:print_suppressions=0}
# The build lists each test executable's tests by running it, under the same options.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPAVIX_SANITIZE=ON -DPAVIX_BENCH=OFF \
  "${launcher[@]}" || exit 2
cmake --build "$build" --parallel "$jobs" || exit 2

ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 3000 "$@"
status=$?

# One line per finding: the test, the sanitizer's summary and, for a leak, the first frame
# in our own code (the summary of a leak names only its size).
log=$build/Testing/Temporary/LastTest.log
findings=$(awk -v build="$build/../" -v own="$here/" '
  function plain(s,   at) {
    while ((at = index(s, build)) > 0) s = substr(s, 1, at - 1) substr(s, at + length(build))
    while ((at = index(s, own)) > 0) s = substr(s, 1, at - 1) substr(s, at + length(own))
    return s
  }
  / Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; leak = 0; next }
  /ERROR: LeakSanitizer/ { leak = 1; frame = ""; next }
  leak && frame == "" && / #[0-9]+ 0x/ && index($0, own) && /\.(cpp|h|c):[0-9]+/ { frame = plain(substr($0, index($0, " in ") + 4)) }
  /^SUMMARY: [A-Za-z]+Sanitizer:/ {
    line = $0; sub(/^SUMMARY: /, "", line); line = plain(line)
    if (leak) { line = line " First own frame: " (frame == "" ? "none (a system library)" : frame); leak = 0 }
    print test ": " line
  }' "$log" 2>/dev/null | sort -u)
echo
if [ -n "$findings" ]; then
  echo "== Sanitizer findings ($(printf '%s\n' "$findings" | wc -l)):"
  printf '%s\n' "$findings"
else
  echo "== No sanitizer findings."
fi
if [ "$status" -ne 0 ]; then
  echo "== Failed tests: see $build/Testing/Temporary/LastTestsFailed.log"
  exit 1
fi
exit 0
