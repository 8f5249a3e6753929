#!/usr/bin/env bash
# The C++ sources are laid out as .clang-format says: clang-format 14 finds nothing to change
# in any of them. Another major version lays some constructs out otherwise, so without
# clang-format 14 the test is skipped, saying why.
# usage: FormatCheck.sh SOURCE_DIR
set -euo pipefail
source=$1
skip() { echo "SKIPPED: $*" >&2; exit 77; }

tool=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null; then tool=$candidate; break; fi
done
[ -n "$tool" ] || skip "clang-format is missing (package clang-format; scripts/install-deps.sh installs it)"
version=$("$tool" --version)
[[ $version =~ version\ 14\. ]] || skip "$tool is not version 14: $version"

cd "$source"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.c')
else
  mapfile -t files < <(find src tests bench tools -name '*.cpp' -o -name '*.h' -o -name '*.c')
fi
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no sources found in $source" >&2; exit 1; }

report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 100 "$tool" --dry-run -Werror --style=file >"$report" 2>&1; then
  echo "FAIL: these files are not laid out as .clang-format says (clang-format -i FILE lays one out):" >&2
  grep -o '^[^:]*\.\(cpp\|h\|c\):' "$report" | sort -u | sed 's/:$//' >&2
  echo "--- the first differences:" >&2
  head -40 "$report" >&2
  exit 1
fi
echo "${#files[@]} files laid out as .clang-format says"
