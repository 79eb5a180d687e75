#!/usr/bin/env bash
# Runs the scripts of one folder in name order as separate launches on one data directory,
# so a test can see what survives from one run of the game to the next.
set -u
bin="$1"; dir="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for script in "$dir"/*.scn; do
  if ! "$bin" --script "$script" --data-dir "$data"; then
    echo "sequence $dir: $script failed" >&2
    exit 1
  fi
done
