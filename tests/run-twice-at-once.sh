#!/usr/bin/env bash
# Runs a command twice at the same time and passes only when both runs pass: two runs of the
# test suite side by side must not meet on a file.
#   run-twice-at-once.sh COMMAND [ARGS...]
set -u
"$@" > /dev/null 2>&1 &
first=$!
"$@"
second=$?
wait "$first"
first=$?
[ "$first" -eq 0 ] && [ "$second" -eq 0 ] && exit 0
echo "side by side: the first run exited $first, the second $second" >&2
exit 1
