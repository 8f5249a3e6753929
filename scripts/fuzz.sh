#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz and runs each on its seed corpus for a bounded time:
#   bash scripts/fuzz.sh [seconds per target, default 60] [target ...]
# Targets: every fuzz_<target> executable the build makes by default (rtf_reader, zip,
# table_file, picture, card_reply, scan_files, network_file, language_file, ...). New inputs go into build-fuzz/corpus/<target>, the seeds in tests/data stay as
# they are; an input that fails is written to build-fuzz/findings/<target>/ and the run
# ends with an error.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${PAVIX_FUZZ_BUILD:-$here/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
bash "$here/scripts/install-deps.sh"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPAVIX_FUZZ=ON -DPAVIX_WIDGETS=OFF -DPAVIX_BENCH=OFF \
  "${launcher[@]}"
cmake --build "$build" --target fuzz_targets --parallel "${PAVIX_JOBS:-$(nproc)}"
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/tests/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] && targets+=("${exe##*/fuzz_}")
  done
fi
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/scripts/lsan.supp}
failed=()
for target in "${targets[@]}"; do
  seeds=$here/tests/data/fuzz/$target
  [ "$target" = rtf_reader ] && seeds=$here/tests/data/rtf/corpus
  mkdir -p "$build/corpus/$target" "$build/findings/$target"
  echo "== $target: ${seconds} s"
  if ! "$build/tests/fuzz_$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 \
      -artifact_prefix="$build/findings/$target/" "$build/corpus/$target" "$seeds"; then
    failed+=("$target")
  fi
done
echo
if [ ${#failed[@]} -eq 0 ]; then
  echo "== No findings in ${#targets[@]} target(s)."
  exit 0
fi
echo "== Findings in: ${failed[*]} (inputs in $build/findings/)"
exit 1
