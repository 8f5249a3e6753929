#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the three installed programs there
# with an empty home: each must find its data in the prefix alone (never in the sources),
# and each must start its window. The menu entries must pass desktop-file-validate.
# usage: InstallTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install failed"; }

command -v desktop-file-validate >/dev/null \
  || fail "desktop-file-validate is missing (package desktop-file-utils; scripts/install-deps.sh installs it)"
for entry in pavix zarlend movrick; do
  file=$prefix/share/applications/$entry.desktop
  [ -f "$file" ] || fail "$file not installed"
  desktop-file-validate "$file" || fail "$file does not validate"
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$entry.svg" ] || fail "icon of $entry not installed"
done
grep -q 'MimeType=application/x-pavix-project;' "$prefix/share/applications/pavix.desktop" \
  || fail "Pavix's entry does not open project files"
grep -q 'pattern="\*.qdp"' "$prefix/share/mime/packages/pavix.xml" || fail "no MIME type for .qdp"

# Only the installed tree may be found: the source tree's data/ is hidden from the run by
# pointing every per-user folder into the scratch folder.
run_env=(env -i PATH="$PATH" HOME="$work/home" XDG_DATA_HOME="$work/home/data"
         XDG_CONFIG_HOME="$work/home/config" XDG_RUNTIME_DIR="$work/runtime"
         QT_QPA_PLATFORM=offscreen LANG=C.UTF-8)
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
for program in Pavix Zarlend Movrick; do
  exe=$prefix/bin/$program
  [ -x "$exe" ] || fail "$exe not installed"
  out=$("${run_env[@]}" "$exe" --check-install 2>&1) || { echo "$out"; fail "$program did not find its data"; }
  echo "$program: $out"
  case "$out" in *"$source/data"*) fail "$program read data from the source tree" ;; esac
  grep -q "languages: $prefix/share/pavix/Languages" <<<"$out" || fail "$program: languages not from the prefix"
  grep -q "zh-CN.xml: (新工程)" <<<"$out" || fail "$program: Chinese texts not shown"
  grep -q "card models: $prefix/share/pavix/config/CardModels.dll" <<<"$out" || fail "$program: card models"
  grep -q "library: $prefix/share/pavix/library (.* pictures in 10 categories)" <<<"$out" \
    || fail "$program: picture library"
  grep -q "pdf module: $prefix/lib.*/pavix/libpavix_pdf.so" <<<"$out" || fail "$program: PDF module not from the prefix"
  # The window itself: the program must still be running after a few seconds.
  set +e
  "${run_env[@]}" timeout 4 "$exe" >"$work/$program.log" 2>&1
  status=$?
  set -e
  [ "$status" -eq 124 ] || { cat "$work/$program.log"; fail "$program ended at once (exit $status)"; }
done
echo "installed programs start from $prefix"
