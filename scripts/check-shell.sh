#!/usr/bin/env bash
# Runs shellcheck, with the repository's .shellcheckrc, over every tracked shell script: the
# files named *.sh and those that start with a shell's #! line.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=require.sh
source "$root/scripts/require.sh"
require_commands git shellcheck
cd "$root"
scripts=()
while IFS= read -r -d '' file; do
  first_line=
  [[ $file == *.sh ]] || IFS= read -r first_line <"$file" || true
  if [[ $file == *.sh || $first_line =~ ^#!.*[/\ ](ba|da)?sh$ ]]; then
    scripts+=("$file")
  fi
done < <(git ls-files -z)
shellcheck "${scripts[@]}"
echo "ok: ${#scripts[@]} shell scripts pass shellcheck"
