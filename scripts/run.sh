#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the main program.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" --parallel
if [ -x "$here/build/src/app/Pavix" ]; then
  exec "$here/build/src/app/Pavix" "$@"
fi
echo "Built everything in $here/build; the main program is not part of this build yet."
