#!/usr/bin/env bash
# Builds the Debian package of the build tree and checks what it holds and needs.
# usage: PackageTest.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pavix_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "no package built"; }
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files"
for path in ./usr/bin/Pavix ./usr/bin/Zarlend ./usr/bin/Movrick \
            ./usr/share/pavix/Languages/zh-CN.xml ./usr/share/pavix/Languages/en.xml \
            ./usr/share/pavix/Languages/Languages.ini ./usr/share/pavix/config/CardModels.dll \
            ./usr/share/pavix/library/library_0_0/library_0_0_0.bmp \
            ./usr/share/applications/pavix.desktop ./usr/share/applications/zarlend.desktop \
            ./usr/share/applications/movrick.desktop ./usr/share/mime/packages/pavix.xml \
            ./usr/share/icons/hicolor/scalable/apps/pavix.svg ./usr/share/doc/pavix/README.md; do
  grep -qxF "$path" "$work/files" || fail "the package lacks $path"
done
grep -q '^\./usr/lib/.*pavix/libpavix_pdf\.so$' "$work/files" || fail "the package lacks the PDF module"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libsqlcipher0 libpoppler-qt6-3 fonts-noto-cjk qt6-qpa-plugins; do
  grep -q "$package" <<<"$depends" || fail "the package does not depend on $package"
done
grep -q libreoffice <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "LibreOffice not recommended"
grep -q libreoffice <<<"$depends" && fail "LibreOffice must not be required"
echo "$(basename "$deb"): $(wc -l <"$work/files") entries"
