#!/usr/bin/env bash
# Starts the test's HTTP server on 127.0.0.1, writes its port into the script and runs it,
# recording the run. Then, with the server gone, the record replays to the same play: the
# replay takes every answer from the record and asks the network nothing.
set -u
bin="$1"; here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
python3 "$here/remote_server.py" "$work/port" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || { echo "the test server did not start" >&2; exit 1; }
sed "s/@PORT@/$(cat "$work/port")/g" "$here/remote-config.scn.in" > "$work/remote-config.scn"
mkdir "$work/data"
"$bin" --record "$work/fetches.rec" --script "$work/remote-config.scn" --data-dir "$work/data" || exit $?
kill "$server" 2>/dev/null; wait "$server" 2>/dev/null
"$bin" --replay "$work/fetches.rec" >"$work/replay.out" 2>&1 || {
  echo "the record of the fetches did not replay to the same play:" >&2; tail -n 5 "$work/replay.out" >&2; exit 1; }
