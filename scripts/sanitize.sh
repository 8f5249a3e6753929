#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer in build-asan, and runs every test there; a finding fails
# the test that made it. Arguments go to ctest (e.g. -R test_ui to run one executable's
# tests). The whole run takes several times as long as scripts/test.sh.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${PAVIX_ASAN_BUILD:-$here/build-asan}
bash "$here/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPAVIX_SANITIZE=ON -DPAVIX_BENCH=OFF "${launcher[@]}"
cmake --build "$build" --parallel "${PAVIX_JOBS:-$(nproc)}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp:print_suppressions=0}
ctest --test-dir "$build" --output-on-failure --parallel "${PAVIX_JOBS:-$(nproc)}" --timeout 3000 "$@"
