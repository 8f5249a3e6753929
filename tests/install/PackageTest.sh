#!/usr/bin/env bash
# Builds the Debian package of the build tree and checks what it holds and needs, then lets
# lintian judge it: any error or warning fails.
# usage: PackageTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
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
            ./usr/share/icons/hicolor/scalable/apps/pavix.svg ./usr/share/doc/pavix/README.md \
            ./usr/share/doc/pavix/copyright ./usr/share/doc/pavix/changelog.gz \
            ./usr/share/man/man1/Pavix.1.gz ./usr/share/man/man1/Zarlend.1.gz ./usr/share/man/man1/Movrick.1.gz \
            ./usr/share/metainfo/example.pavix.Pavix.metainfo.xml ./usr/share/pavix/screenshots/pavix-main.png; do
  grep -qxF "$path" "$work/files" || fail "the package lacks $path"
done
grep -q '^\./usr/lib/.*pavix/modules/libpavix_pdf\.so$' "$work/files" || fail "the package lacks the PDF module"
# The module is opened by its full path: the package runs no ldconfig, nor anything else.
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$script" ] || fail "the package has a $script script: $(cat "$work/control/$script")"
done

# What the binaries link comes from dpkg-shlibdeps, what they load at run time from the list.
depends=$(dpkg-deb -f "$deb" Depends)
tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' >"$work/depends"
for package in libc6 libstdc++6 libqt6widgets6 libsqlcipher0 libpoppler-qt6-3 \
               fonts-noto-cjk qt6-qpa-plugins qt6-translations-l10n; do
  grep -qxF "$package" "$work/depends" || fail "the package does not depend on $package: $depends"
done
grep -q libreoffice <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "LibreOffice not recommended"
grep -q libreoffice <<<"$depends" && fail "LibreOffice must not be required"

# One version everywhere a release is named.
version=$(dpkg-deb -f "$deb" Version)
changelog=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "the changelog's last release is $changelog, the package is $version"
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
grep -q "<release version=\"$version\"" "$work/tree/usr/share/metainfo/example.pavix.Pavix.metainfo.xml" \
  || fail "the software-centre entry does not name release $version"
# The entry with the menu entry and icon it names, as the package installs them.
appstreamcli validate-tree --no-net "$work/tree" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; fail "the software-centre entry does not fit the package's tree"; }

command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"
# Notes (I:) are printed, not judged: the hardening notes follow the compiler flags the
# build is configured with.
lintian --no-cfg --display-info --fail-on none "$deb" >"$work/lintian.log" 2>&1 \
  || { cat "$work/lintian.log"; fail "lintian did not run to its end"; }
grep -v 'running with root privileges' "$work/lintian.log" >&2 || true
if grep -Eq '^[EW]: ' "$work/lintian.log"; then
  fail "lintian: $(grep -c '^E: ' "$work/lintian.log" || true) errors, $(grep -c '^W: ' "$work/lintian.log" || true) warnings in $(basename "$deb")"
fi
echo "$(basename "$deb"): $(wc -l <"$work/files") entries, $(stat -c %s "$deb") bytes; lintian: no errors, no warnings"
