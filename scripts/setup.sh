#!/usr/bin/env bash
# Installs every Debian package Quilla needs to build, run and test.
# Runs apt-get only when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libgl-dev
  libzip-dev zlib1g-dev libfontconfig-dev
  # Reelview plays Flash movies through Ruffle in a web view; the web
  # engine's helper process and its data come with these
  qt6-webengine-dev libqt6webenginecore6-bin libqt6webengine6-data
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool poppler-utils
  # the end-to-end print test prints through CUPS to a PDF queue
  cups printer-driver-cups-pdf
  # the tests check written documents with programs of others: the package
  # with Python's zipfile, its pictures with ImageMagick, its rich texts with
  # LibreOffice
  python3 imagemagick libreoffice-writer-nogui
  # libFuzzer and llvm-symbolizer for scripts/fuzz.sh
  clang libclang-rt-14-dev llvm
  fonts-dejavu-core fonts-liberation2 fonts-comic-neue
)

# npm installs Ruffle at build time; a machine that has npm keeps its own.
if ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
