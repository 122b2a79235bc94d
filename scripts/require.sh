# shellcheck shell=bash
# Sourced by the scripts to check up front for the commands they run.
# require_commands COMMAND:PACKAGE ... stops the script, naming the Debian packages that give
# the commands it lacks.

require_commands() {
  local pair missing=() packages=()
  for pair in "$@"; do
    if ! command -v "${pair%%:*}" >/dev/null 2>&1; then
      missing+=("${pair%%:*}")
      packages+=("${pair#*:}")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  local unique
  unique=$(printf '%s\n' "${packages[@]}" | sort -u | tr '\n' ' ')
  echo "$(basename "$0") needs ${missing[*]}: apt-get install ${unique% }" >&2
  exit 1
}
