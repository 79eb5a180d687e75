#!/usr/bin/env bash
# Runs one scenario script in a fresh data directory and checks the runner's exit code.
# The expected code is 0 unless the script's first line reads "# exit: N". Sanitized builds
# exit 81 (address or leak report) and 82 (undefined behaviour), which no script expects.
set -u
bin="$1"; script="$2"
want=0
first="$(head -n1 "$script")"
if [[ "$first" =~ ^#\ exit:\ ([0-9]+) ]]; then want="${BASH_REMATCH[1]}"; fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$bin" --script "$script" --data-dir "$data"
got=$?
if [ "$got" -ne "$want" ]; then
  case "$got" in
    81) echo "scenario $script: AddressSanitizer or LeakSanitizer report (exit 81), expected $want" >&2 ;;
    82) echo "scenario $script: UndefinedBehaviorSanitizer report (exit 82), expected $want" >&2 ;;
    *) echo "scenario $script: runner exited $got, expected $want" >&2 ;;
  esac
  exit 1
fi
exit 0
