#!/usr/bin/env bash
# Installs what is missing, builds everything (the main program, its two companions, the
# tests and the benchmarks) in build/ and starts the main program build/src/app/Pavix with
# the arguments given (a project file opens in place of the last project).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" --parallel
exec "$here/build/src/app/Pavix" "$@"
