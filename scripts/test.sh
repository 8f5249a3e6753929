#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" --parallel
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$here/build" --output-on-failure --parallel "$(nproc)" --timeout 600
# The fuzz targets of the readers of outside files build with clang, and run their seed
# corpora once under AddressSanitizer and UndefinedBehaviorSanitizer: only they and the
# libraries they link are built (no windows, no benchmarks).
cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DPAVIX_FUZZ=ON -DPAVIX_WIDGETS=OFF -DPAVIX_BENCH=OFF
cmake --build "$here/build-fuzz" --target fuzz_targets --parallel
ctest --test-dir "$here/build-fuzz" -L fuzz --output-on-failure --timeout 600
