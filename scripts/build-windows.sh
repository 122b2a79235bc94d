#!/usr/bin/env bash
# Cross-builds Quilbo for 64-bit Windows on Debian: build-windows/bin/quilbo.exe and
# quilbo-analyze.exe, each one statically linked file, and build-windows/quilbo-<version>-
# windows-x64.zip with both programs, the two sounds, README and LICENSE.
# The static Qt comes from ../shared/windows/qt-win-6.4.2-mingw-static.tar.xz beside the tree
# (or $QUILBO_QT_TARBALL) after a check of its sha256; without the tar ball it is built once
# from Debian's qt6-base source (about 20 minutes on 15 cores). Either way it is kept in
# ${XDG_CACHE_HOME:-~/.cache}/quilbo, outside the tree.
# Usage: scripts/build-windows.sh [--tests] [--no-qt-build]
#   --tests        also builds the test suites, to run under Wine
#   --no-qt-build  fails instead of building Qt when the tar ball is missing (for CI)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QUILBO_JOBS:-$(nproc)}
tests=OFF
qt_build=true
for option in "$@"; do
  case $option in
    --tests) tests=ON ;;
    --no-qt-build) qt_build=false ;;
    *)
      echo "usage: $0 [--tests] [--no-qt-build]" >&2
      exit 2
      ;;
  esac
done

qt_version=6.4.2
qt_sha256=d17d04a658ba9189bf1066df73f5f735e610236270749db7df7b20032d27de65
tarball=${QUILBO_QT_TARBALL:-$root/../shared/windows/qt-win-$qt_version-mingw-static.tar.xz}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quilbo
qt=$cache/qt-win-$qt_version
build=$root/build-windows
toolchain=$root/cmake/mingw-toolchain.cmake

"$root/scripts/install-deps.sh" windows
# shellcheck source=require.sh
source "$root/scripts/require.sh"
require_commands cmake ninja moc x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres \
  x86_64-w64-mingw32-objdump wine wineserver wineboot makensis xz sha256sum

mkdir -p "$cache"
if [[ ! -e $qt/.complete ]]; then
  rm -rf "$qt" "$qt.partial"
  if [[ -f $tarball ]]; then
    echo "sha256 of $(basename "$tarball")"
    echo "$qt_sha256  $tarball" | sha256sum --check --quiet
    mkdir -p "$qt.partial"
    tar xJf "$tarball" -C "$qt.partial" --strip-components=1
  elif ! $qt_build; then
    echo "no $tarball, and Qt is not to be built here" >&2
    exit 1
  else
    echo "no $(basename "$tarball"): building Qt $qt_version for Windows (about 20 minutes)"
    "$root/scripts/build-qt-windows.sh" "$qt.partial" "$jobs"
  fi
  touch "$qt.partial/.complete"
  mv "$qt.partial" "$qt"
fi

# The rest of the configuration is the preset "windows" in CMakePresets.json.
configure=(-DBUILD_TESTING="$tests")

# The JSON and command-line libraries are headers only, but /usr/include holds the host's C
# headers too: each library's own folder is copied apart, with its CMake package.
header_only() { # name, the folder under /usr/include, the CMake package's folder
  local copy=$cache/$1
  if [[ ! -d $copy ]]; then
    mkdir -p "$copy.partial/include" "$copy.partial/share/cmake"
    cp -r "/usr/include/$2" "$copy.partial/include/"
    cp -r "/usr/share/cmake/$3" "$copy.partial/share/cmake/"
    mv "$copy.partial" "$copy"
  fi
  configure+=("-D${3}_DIR=$copy/share/cmake/$3")
}
header_only nlohmann-json nlohmann nlohmann_json
header_only cli11 CLI CLI11

if [[ $tests == ON ]]; then
  gtest_version=$(dpkg-query -W -f='${Version}' googletest)
  gtest=$cache/googletest-mingw-$gtest_version
  if [[ ! -e $gtest/.complete ]]; then
    rm -rf "$gtest" "$cache/googletest-build"
    cmake -S /usr/src/googletest -B "$cache/googletest-build" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$cache/googletest-build" -j "$jobs" >/dev/null
    cmake --install "$cache/googletest-build" >/dev/null
    rm -rf "$cache/googletest-build"
    touch "$gtest/.complete"
  fi
  configure+=(-DGTest_DIR="$gtest/lib/cmake/GTest")
fi

# Wine runs the build's own helper programs (the sounds and the icon) in a prefix of its own.
export WINEPREFIX=${WINEPREFIX:-$cache/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# The build starts its helper programs side by side, and two Wines started at once in a prefix
# not yet made race each other to make it: it is made first, alone.
if [[ ! -e $WINEPREFIX/system.reg ]]; then
  wineboot --init
  wineserver --wait
fi
QUILBO_WINDOWS_QT=$qt cmake -S "$root" --preset windows "${configure[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

# Statically linked: no MinGW runtime or Qt DLL is imported, only Windows' own.
for program in quilbo quilbo-analyze; do
  if x86_64-w64-mingw32-objdump -p "$build/bin/$program.exe" |
    grep -iE 'DLL Name: (lib|qt6|.*gcc|.*stdc|.*pthread)'; then
    echo "$program.exe needs the DLLs above beside it" >&2
    exit 1
  fi
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=quilbo-$version-windows-x64
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# The zip and the installer hold the same tree: the programs in bin\, their data (the sounds
# and the machine presets) where they look for it, and the notices of all that is linked in.
files=$stage/$name
mkdir -p "$files/bin" "$files/share/quilbo/machines"
cp "$build/bin/quilbo.exe" "$build/bin/quilbo-analyze.exe" "$files/bin/"
cp "$build/share/quilbo/kakuhen.wav" "$build/share/quilbo/normal.wav" "$files/share/quilbo/"
cp "$root"/data/machines/*.json "$files/share/quilbo/machines/"
cp -r "$root/licenses" "$files/licenses"
cp "$root/README.md" "$root/LICENSE" "$files/"
rm -f "$build/$name.zip"
(cd "$stage" && cmake -E tar cf "$build/$name.zip" --format=zip "$name")

# The relink kit: the programs' own objects and static libraries with their link lines, in
# which Qt's folder is the kit's argument, so the programs can be linked against another Qt.
kit_name=quilbo-$version-relink-kit
kit=$stage/$kit_name
mkdir -p "$kit"
cp "$root/windows/relink-kit.txt" "$kit/README.txt"
cp -r "$root/LICENSE" "$root/licenses" "$kit/"
cat >"$kit/relink.sh" <<'EOF'
#!/usr/bin/env bash
# Links bin/quilbo.exe and bin/quilbo-analyze.exe again from this kit, against the static Qt
# for MinGW-w64 in the folder given. Usage: ./relink.sh QT-FOLDER
set -euo pipefail
QT=$(cd "${1:?usage: ./relink.sh QT-FOLDER}" && pwd)
CXX=${CXX:-x86_64-w64-mingw32-g++-posix}
cd "$(dirname "$0")"
mkdir -p bin
EOF
for program in quilbo quilbo-analyze; do
  link=$(cd "$build" && ninja -t commands "bin/$program.exe" | tail -n 1)
  link=${link#: && }
  link=${link% && :}
  read -r -a words <<<"$link"
  kit_words=("\"\$CXX\"")
  for word in "${words[@]:1}"; do
    case $word in
      -Wl,--out-implib,*) ;;
      "$qt"/*) kit_words+=("\"\$QT\"${word#"$qt"}") ;;
      *)
        if [[ $word != -* && -f $build/$word ]]; then
          mkdir -p "$kit/$(dirname "$word")"
          cp "$build/$word" "$kit/$word"
        fi
        kit_words+=("$word")
        ;;
    esac
  done
  echo "${kit_words[*]}" >>"$kit/relink.sh"
done
chmod +x "$kit/relink.sh"
rm -f "$build/$kit_name.zip"
(cd "$stage" && cmake -E tar cf "$build/$kit_name.zip" --format=zip "$kit_name")

setup=quilbo-$version-setup-x64.exe
copyright=$(grep -m 1 '^Copyright ' "$root/LICENSE")
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$files" \
  -DICON="$build/resources/quilbo.ico" -DOUTFILE="$build/$setup" -DCOPYRIGHT="$copyright" \
  "$root/windows/installer.nsi"

ls -l "$build/bin/quilbo.exe" "$build/bin/quilbo-analyze.exe" "$build/$name.zip" "$build/$setup" \
  "$build/$kit_name.zip"
