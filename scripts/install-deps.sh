#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
# Safe to run again: it asks apt only for what is not installed yet.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-serialport-dev qt6-image-formats-plugins libqt6svg6 qt6-translations-l10n
  libsqlcipher-dev sqlcipher
  libssl-dev zlib1g-dev libgif-dev
  libpoppler-qt6-dev
  libwmf-bin emf2svg
  libreoffice-writer-nogui libreoffice-calc-nogui libreoffice-impress-nogui
  fonts-noto-cjk fonts-liberation2 fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libxml2-utils desktop-file-utils
  dpkg-dev lintian appstream man-db groff-base
  tzdata
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
