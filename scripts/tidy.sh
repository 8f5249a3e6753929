#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of the tree, in
# parallel, and exits 1 when any finding is left.
#   bash scripts/tidy.sh                   every source file
#   bash scripts/tidy.sh src/comm tests    the source files under these folders
# It reads the compile commands of build/ (every source file's own, see
# cmake/PavixCompileDatabase.cmake) and configures that tree first when it has none. Files
# that include moc output need the tree built once (the main build of scripts/test.sh).
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${PAVIX_TIDY_BUILD:-$here/build}
jobs=${PAVIX_JOBS:-$(nproc)}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy) || {
  echo "tidy.sh: clang-tidy is missing (scripts/install-deps.sh installs it)" >&2
  exit 2
}

if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 2
fi

folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(src tools tests bench)
cd "$here" || exit 2
# The sources the compile commands name, under the folders asked for (generated files and
# the second tree's own are not ours to judge).
mapfile -t files < <(python3 - "$build/compile_commands.json" "$here" "${folders[@]}" <<'EOF'
import json, os, sys
db, root, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
prefixes = tuple(os.path.join(root, f.rstrip('/')) + '/' for f in folders)
seen = set()
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry['directory'], entry['file']))
    if path.startswith(prefixes) and path not in seen:
        seen.add(path)
        print(path)
EOF
)
[ ${#files[@]} -gt 0 ] || { echo "tidy.sh: no source file under ${folders[*]}" >&2; exit 2; }

log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
echo "clang-tidy over ${#files[@]} files, $jobs at a time"
printf '%s\0' "${files[@]}" |
  xargs -0 -P "$jobs" -I{} sh -c '"$1" -p "$2" --quiet "$3" >"$4/$(echo "$3" | md5sum | cut -c1-16).log" 2>&1' \
    _ "$tidy" "$build" {} "$log"

# A header's finding is printed once however many files include it.
cat "$log"/*.log | grep -E '^/.*: (warning|error): ' | sort -u >"$log/findings"
count=$(wc -l <"$log/findings")
if [ "$count" -gt 0 ]; then
  cat "$log/findings"
  echo "tidy.sh: $count findings"
  exit 1
fi
echo "tidy.sh: no findings in ${#files[@]} files"
