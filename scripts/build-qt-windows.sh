#!/usr/bin/env bash
# Builds a static Qt 6.4.2 base (Core, Gui, Widgets, Test; the windows, offscreen and minimal
# platform plugins) for 64-bit Windows with Debian's MinGW-w64 (posix threads), from Debian's
# own qt6-base source package, using the host's Qt 6.4.2 tools (moc, rcc, uic).
# Usage: build-qt-windows.sh PREFIX [JOBS]        About 20 minutes on 15 cores; about 110 MB installed.
set -euo pipefail
prefix=$1; jobs=${2:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

apt-get install -y -q g++-mingw-w64-x86-64-posix mingw-w64-tools qt6-base-dev qt6-base-dev-tools \
  cmake ninja-build dpkg-dev >/dev/null

# Debian's source packages come from the same archive as its binary ones: a deb-src twin of
# the machine's own deb entries.
src_list=$work/sources.list.d
mkdir -p "$src_list" "$work/lists/partial"
for f in /etc/apt/sources.list.d/*.sources; do
  sed 's/^Types: deb$/Types: deb-src/' "$f" >"$src_list/$(basename "$f")"
done
apt_src=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$src_list"
         -o Dir::State::Lists="$work/lists")
apt-get "${apt_src[@]}" update -q >/dev/null
(cd "$work" && apt-get "${apt_src[@]}" source --download-only qt6-base=6.4.2+dfsg-10 >/dev/null)
tar xJf "$work"/qt6-base_6.4.2+dfsg.orig.tar.xz -C "$work"

# Debian's source leaves out the tablet (wintab) headers; without OpenGL, dynamic GL must go too.
cmake -S "$work/qtbase-everywhere-src-6.4.2" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/mingw-toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
  -DFEATURE_dynamicgl=OFF -DFEATURE_tabletevent=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DINPUT_openssl=no \
  -DFEATURE_system_zlib=OFF -DFEATURE_harfbuzz=ON -DFEATURE_system_harfbuzz=OFF >/dev/null
cmake --build "$work/build" -j"$jobs"
cmake --install "$work/build" >/dev/null
echo "static Qt for Windows installed in $prefix"
