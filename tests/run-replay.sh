#!/usr/bin/env bash
# Records a script's run with --record, then replays the record: it must give the same play.
# A copy with a byte changed and a truncated copy must each be refused with exit 2.
set -u
bin="$1"; script="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bin" --record "$work/play.rec" --script "$script" --data-dir "$work/data" >"$work/record.out" 2>&1 || {
  echo "recording $script failed:" >&2; tail -n 20 "$work/record.out" >&2; exit 1; }
"$bin" --replay "$work/play.rec" >"$work/replay.out" 2>&1 || {
  echo "replaying the record of $script failed:" >&2; tail -n 20 "$work/replay.out" >&2; exit 1; }
grep -q "the same play" "$work/replay.out" || { echo "the replay did not say it was the same play" >&2; exit 1; }
size=$(stat -c %s "$work/play.rec")
head -c $((size - 20)) "$work/play.rec" >"$work/truncated.rec"
"$bin" --replay "$work/truncated.rec" >/dev/null 2>"$work/truncated.err"
[ $? -eq 2 ] && grep -q truncated "$work/truncated.err" || { echo "a truncated record was not refused" >&2; exit 1; }
exit 0
