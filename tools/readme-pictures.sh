#!/bin/sh
# Takes the README's pictures with the game itself: each script in tools/readme-pictures/
# runs on a fresh data directory and writes its picture under docs/. Run from the repository
# root: tools/readme-pictures.sh [BUILD_DIR]. Without a display it starts Xvfb for the run.
set -eu
build=${1:-build}
game="$build/busline"
[ -x "$game" ] || { echo "$game: no game binary (build first)" >&2; exit 2; }
xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 4 -screen 0 1280x720x24 -nolisten tcp 4>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  read -r number <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$number"
fi
status=0
for script in tools/readme-pictures/*.scn; do
  data=$(mktemp -d)
  if "$game" --script "$script" --data-dir "$data" >"$data/out.txt" 2>&1; then
    echo "ok      $script"
  else
    echo "FAILED  $script (see the end of its output below)"
    tail -5 "$data/out.txt"
    status=1
  fi
  rm -rf "$data"
done
[ -n "$xvfb" ] && kill "$xvfb"
exit $status
