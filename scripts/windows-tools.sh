# shellcheck shell=bash
# Sourced by the Windows scripts. require_tools TOOL... fails, naming each missing command and
# the Debian package that brings it; missing_tools TOOL... only names them and returns 1 when
# one is missing. scripts/install-deps.sh windows installs them all.

declare -A tool_packages=(
  [cmake]=cmake
  [ninja]=ninja-build
  [moc]=qt6-base-dev-tools
  [x86_64-w64-mingw32-g++-posix]=g++-mingw-w64-x86-64-posix
  [x86_64-w64-mingw32-windres]=binutils-mingw-w64-x86-64
  [x86_64-w64-mingw32-objdump]=binutils-mingw-w64-x86-64
  [wine]=wine
  [wineserver]=wine
  [wineboot]=wine
  [makensis]=nsis
  [wrestool]=icoutils
  [icotool]=icoutils
  [xz]=xz-utils
  [sha256sum]=coreutils
  [unzip]=unzip
  [Xvfb]=xvfb
  [openbox]=openbox
  [xdotool]=xdotool
  [xwininfo]=x11-utils
  [xprop]=x11-utils
  [import]=imagemagick
  [convert]=imagemagick
  [python3]=python3
)

# Qt's host tools live outside PATH on Debian.
tool_found() {
  case $1 in
    moc) [[ -x /usr/lib/qt6/libexec/moc ]] ;;
    *) command -v "$1" >/dev/null ;;
  esac
}

missing_tools() {
  local tool status=0
  for tool; do
    if ! tool_found "$tool"; then
      echo "missing: $tool (Debian package ${tool_packages[$tool]:-unknown})" >&2
      status=1
    fi
  done
  return "$status"
}

require_tools() {
  missing_tools "$@" && return 0
  echo "install them with scripts/install-deps.sh windows" >&2
  exit 1
}
