#!/usr/bin/env bash
# Runs the scripts of one folder in name order as separate launches on one data directory,
# so a test can see what survives from one run of the game to the next. A script named
# "*.readonly.scn" runs with the data directory and its files made read-only (as user nobody
# when run as root, since root writes anyway); they are writable again for the next script.
set -u
bin="$1"; dir="$2"
data="$(mktemp -d)"
trap 'chmod -R u+w "$data"; rm -rf "$data"' EXIT
for script in "$dir"/*.scn; do
  run=("$bin" --script "$script" --data-dir "$data")
  if [[ "$script" == *.readonly.scn ]]; then
    chmod -R a-w "$data" && chmod -R a+rX "$data"
    if [ "$(id -u)" -eq 0 ]; then run=(setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}"); fi
  fi
  "${run[@]}"
  ok=$?
  chmod -R u+w "$data"
  if [ "$ok" -ne 0 ]; then
    echo "sequence $dir: $script failed" >&2
    exit 1
  fi
done
