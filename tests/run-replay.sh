#!/usr/bin/env bash
# Records a script's run with --record, then replays the record: it must give the same play.
# Replayed on assets whose first bus has another engine, it must name the first differing
# second; a truncated copy must be refused with exit 2.
set -u
bin="$1"; script="$2"; assets="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bin" --record "$work/play.rec" --script "$script" --data-dir "$work/data" >"$work/record.out" 2>&1 || {
  echo "recording $script failed:" >&2; tail -n 20 "$work/record.out" >&2; exit 1; }
"$bin" --replay "$work/play.rec" >"$work/replay.out" 2>&1 || {
  echo "replaying the record of $script failed:" >&2; tail -n 20 "$work/replay.out" >&2; exit 1; }
grep -q "the same play" "$work/replay.out" || { echo "the replay did not say it was the same play" >&2; exit 1; }
cp -r "$assets" "$work/assets"
sed -i '0,/"maxEngineForce": [0-9]*/s//"maxEngineForce": 19000/' "$work/assets/buses.json"
"$bin" --replay "$work/play.rec" --assets "$work/assets" >"$work/tuned.out" 2>&1
[ $? -eq 1 ] && grep -q "differs from the record at frame [0-9]* (second [0-9]* of the run)" "$work/tuned.out" || {
  echo "a replay on other bus tuning did not report where it differs:" >&2; tail -n 5 "$work/tuned.out" >&2; exit 1; }
size=$(stat -c %s "$work/play.rec")
head -c $((size - 20)) "$work/play.rec" >"$work/truncated.rec"
"$bin" --replay "$work/truncated.rec" >/dev/null 2>"$work/truncated.err"
[ $? -eq 2 ] && grep -q truncated "$work/truncated.err" || { echo "a truncated record was not refused" >&2; exit 1; }
exit 0
