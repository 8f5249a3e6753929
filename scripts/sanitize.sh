#!/usr/bin/env bash
# Builds with clang under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer
# in build-asan and runs the tests there, one test executable at a time: each is built
# (with what it needs) and its tests run before the next one is built, lowest layer first,
# so results come while the rest still builds. Every finding ends the test that made it,
# so that test fails; the list of findings closes the run.
#   bash scripts/sanitize.sh               # every test executable, then the other tests
#   bash scripts/sanitize.sh -L test_ui    # the executables the label pattern names
#   bash scripts/sanitize.sh -L 'test_(model|render)' -R Picture   # more ctest arguments
# PAVIX_JOBS sets the parallelism of the build and of the run (default: every core).
# Exit status: 0 every test passed, 1 a test failed (the list says which found something),
# 2 a build failed.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${PAVIX_ASAN_BUILD:-$here/build-asan}
jobs=${PAVIX_JOBS:-$(nproc)}
started=$(date +%s)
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

# The label pattern picks executables (each executable's name is its tests' label); the
# other arguments go to every ctest run.
pattern=""
args=()
while [ $# -gt 0 ]; do
  case $1 in
    -LE|--label-exclude) args+=("$1" "${2:-}"); shift 2 ;;
    -L|--label-regex) pattern=${2:-}; shift 2 ;;
    -L*) pattern=${1#-L}; shift ;;
    --label-regex=*) pattern=${1#--label-regex=}; shift ;;
    *) args+=("$1"); shift ;;
  esac
done

# Lowest layer first: each needs the layers below it, so the first ones link soonest.
order=(test_platform test_common test_model test_render test_cardfiles test_comm test_widgets test_ui test_tools)
targets=$(cmake --build "$build" --target help 2>/dev/null | sed -n 's/^\([A-Za-z0-9_]*\): .*/\1/p')
logs=$build/Testing/Sanitize
rm -rf "$logs"
mkdir -p "$logs"
status=0
ran=()
run_tests() { # name, ctest arguments...
  local name=$1 begun=$SECONDS
  shift
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 3000 "$@" "${args[@]}"
  local result=$?
  [ $result -ne 0 ] && [ "$status" -eq 0 ] && status=1
  cp "$build/Testing/Temporary/LastTest.log" "$logs/$name.log" 2>/dev/null
  echo "== $name: tests $( [ $result -eq 0 ] && echo passed || echo FAILED ) in $((SECONDS - begun)) s" \
    "($(( $(date +%s) - started )) s since the start)"
}
for exe in "${order[@]}"; do
  grep -qx "$exe" <<<"$targets" || continue
  if [ -n "$pattern" ] && ! [[ $exe =~ $pattern ]]; then
    continue
  fi
  echo "== $exe: building"
  begun=$SECONDS
  if ! cmake --build "$build" --target "$exe" --parallel "$jobs"; then
    echo "== $exe: the build failed after $((SECONDS - begun)) s"
    status=2
    break
  fi
  echo "== $exe: built in $((SECONDS - begun)) s"
  run_tests "$exe" -L "^$exe\$"
  ran+=("$exe")
done
# Without a pattern, the rest of the build and the tests no executable's label names (the
# installed tree, the generated data).
if [ -z "$pattern" ] && [ "$status" -ne 2 ]; then
  echo "== the rest: building"
  if cmake --build "$build" --parallel "$jobs"; then
    run_tests rest -LE '^test_'
    ran+=(rest)
  else
    status=2
  fi
fi

# One line per finding: the test, the sanitizer's summary and, for a leak, the first frame
# in our own code (the summary of a leak names only its size).
findings=$(cat "$logs"/*.log 2>/dev/null | awk -v build="$build/../" -v own="$here/" '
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
  }' | sort -u)
echo
echo "== Ran: ${ran[*]:-nothing} in $(( $(date +%s) - started )) s"
if [ -n "$findings" ]; then
  echo "== Sanitizer findings ($(printf '%s\n' "$findings" | wc -l)):"
  printf '%s\n' "$findings"
else
  echo "== No sanitizer findings."
fi
if [ "$status" -eq 2 ]; then
  echo "== A build failed: the executables after it were not built or run."
  exit 2
fi
if [ "$status" -ne 0 ]; then
  echo "== Failed tests: see the logs in $logs"
  exit 1
fi
exit 0
