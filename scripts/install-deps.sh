#!/usr/bin/env bash
# Installs the Debian packages that building and running the program need ("run", for
# scripts/run.sh) or, with "test", those and what the tests need as well (scripts/test.sh):
# the second compiler and its fuzzing runtime, the test libraries, Python with a JSON Schema
# validator, a virtual display with a window manager and the tools that drive and photograph
# it, the tools that check the Debian package and its desktop files, and the checkers of the
# C++ code and of the shell scripts. With "windows", the "run" set and what the Windows build,
# its installer and its tests need (scripts/build-windows.sh, scripts/test-windows.sh): the
# cross compiler and its binutils, Wine to run what it builds (its commands come with the
# package "wine", not "wine64"), GoogleTest's sources, NSIS, the icon tools, and the virtual
# display with its window manager and the tools that drive and photograph it.
# Usage: scripts/install-deps.sh run|test|windows
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libgl-dev nlohmann-json3-dev libcli11-dev
  fonts-ipafont-gothic fonts-noto-cjk qt6-translations-l10n
)
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev python3 python3-jsonschema
  xvfb xauth openbox xdotool x11-utils imagemagick
  dpkg-dev strace desktop-file-utils appstream man-db
  clang-format clang-tidy shellcheck
)
windows_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools wine wine64 googletest
  icoutils xz-utils nsis unzip xvfb xauth openbox xdotool x11-utils imagemagick
)

case ${1:-} in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  windows) packages=("${run_packages[@]}" "${windows_packages[@]}") ;;
  *)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  # shellcheck source=require.sh
  source "$(dirname "$0")/require.sh"
  require_commands sudo
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
