# shellcheck shell=bash
# Sourced by the scripts to check up front for the commands they run. require_commands
# COMMAND... stops the script, naming the commands it lacks and the Debian packages that give
# them; scripts/install-deps.sh installs them all.

declare -A command_packages=(
  [appstreamcli]=appstream
  [bc]=bc
  [clang++]=clang
  [clang-format]=clang-format
  [clang-tidy]=clang-tidy
  [cmake]=cmake
  [compare]=imagemagick
  [convert]=imagemagick
  [cpack]=cmake
  [ctest]=cmake
  [desktop-file-validate]=desktop-file-utils
  [git]=git
  [icotool]=icoutils
  [identify]=imagemagick
  [import]=imagemagick
  [makensis]=nsis
  [man]=man-db
  [moc]=qt6-base-dev-tools
  [ninja]=ninja-build
  [openbox]=openbox
  [python3]=python3
  [sha256sum]=coreutils
  [shellcheck]=shellcheck
  [strace]=strace
  [sudo]=sudo
  [unzip]=unzip
  [wine]=wine
  [wineboot]=wine
  [winepath]=wine
  [wineserver]=wine
  [wrestool]=icoutils
  [x86_64-w64-mingw32-g++-posix]=g++-mingw-w64-x86-64-posix
  [x86_64-w64-mingw32-objdump]=binutils-mingw-w64-x86-64
  [x86_64-w64-mingw32-windres]=binutils-mingw-w64-x86-64
  [xdotool]=xdotool
  [xprop]=x11-utils
  [Xvfb]=xvfb
  [xwininfo]=x11-utils
  [xz]=xz-utils
)

# Qt's host tools live outside PATH on Debian.
command_found() {
  case $1 in
    moc) [[ -x /usr/lib/qt6/libexec/moc ]] ;;
    *) command -v "$1" >/dev/null 2>&1 ;;
  esac
}

require_commands() {
  local command missing=() packages=()
  for command; do
    command_found "$command" && continue
    missing+=("$command")
    packages+=("${command_packages[$command]:-"(no package listed in scripts/require.sh)"}")
  done
  ((${#missing[@]} == 0)) && return 0
  local unique
  unique=$(printf '%s\n' "${packages[@]}" | sort -u | tr '\n' ' ')
  echo "$(basename "$0") needs ${missing[*]}: apt-get install ${unique% }" >&2
  exit 1
}
