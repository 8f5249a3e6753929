#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the three installed programs there
# with an empty home: each must find its data in the prefix alone (never in the sources),
# and each must start its window. The menu entries must pass desktop-file-validate, the
# manual pages must render without warnings and the software-centre entry must validate.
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

# The manual pages, rendered as man shows them: groff's warnings fail the test.
for program in Pavix Zarlend Movrick; do
  page=$prefix/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "$page not installed"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) \
    || fail "man cannot render $page: $warnings"
  [ -z "$warnings" ] || fail "$page renders with warnings: $warnings"
  for section in SYNOPSIS OPTIONS ENVIRONMENT 'EXIT STATUS'; do
    man -l "$page" 2>/dev/null | grep -q "^$section" || fail "$page has no $section"
  done
done

# The software-centre entry, as appstream judges it, and the screenshot it states.
command -v appstreamcli >/dev/null || fail "appstreamcli is missing (package appstream; scripts/install-deps.sh installs it)"
metainfo=$prefix/share/metainfo/example.pavix.Pavix.metainfo.xml
[ -f "$metainfo" ] || fail "$metainfo not installed"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "the software-centre entry does not validate"; }
for lang in zh_CN zh_TW; do
  grep -q "<name xml:lang=\"$lang\">" "$metainfo" || fail "no $lang name in the software-centre entry"
  grep -q "<summary xml:lang=\"$lang\">" "$metainfo" || fail "no $lang summary in the software-centre entry"
done
grep -q '<mediatype>application/x-pavix-project</mediatype>' "$metainfo" || fail "the entry does not open .qdp files"
shot=$prefix/share/pavix/screenshots/pavix-main.png
[ -f "$shot" ] || fail "$shot not installed"
size=$(od -An -tx1 -j16 -N8 "$shot" | tr -d ' \n')
stated=$(grep -o 'width="[0-9]*" height="[0-9]*"' "$metainfo")
[ "$stated" = "width=\"$((16#${size:0:8}))\" height=\"$((16#${size:8:8}))\"" ] \
  || fail "the entry states $stated, the shipped screenshot is $((16#${size:0:8}))x$((16#${size:8:8}))"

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
  grep -q "pdf module: $prefix/lib.*/pavix/modules/libpavix_pdf.so" <<<"$out" || fail "$program: PDF module not from the prefix"
  # The window itself: the program must still be running after a few seconds.
  set +e
  "${run_env[@]}" timeout 4 "$exe" >"$work/$program.log" 2>&1
  status=$?
  set -e
  [ "$status" -eq 124 ] || { cat "$work/$program.log"; fail "$program ended at once (exit $status)"; }
done
echo "installed programs start from $prefix"
