#!/usr/bin/env bash
# Runs unit test programs (each with a gtest filter) in an empty temporary directory (TMPDIR)
# of their own and fails when anything is left in it afterwards: a test keeps its temporary
# files in a private directory that it removes.
#   run-temp-hygiene.sh PROGRAM FILTER [PROGRAM FILTER ...]
set -u
outer="$(mktemp -d)"
chmod 1777 "$outer"  # as /tmp: some tests give up root for an ordinary user
trap 'rm -rf "$outer"' EXIT
status=0
while [ $# -ge 2 ]; do
  program="$1"; filter="$2"; shift 2
  if ! output="$(env -u TEST_TMPDIR -u BUSLINE_KEEP_SCREENSHOTS TMPDIR="$outer" "$program" --gtest_filter="$filter" 2>&1)"; then
    echo "$output" | tail -n 40
    echo "temp hygiene: $(basename "$program") --gtest_filter=$filter failed" >&2
    status=1
  fi
  left="$(ls -A "$outer")"
  if [ -n "$left" ]; then
    echo "temp hygiene: $(basename "$program") --gtest_filter=$filter left in the temporary directory:" >&2
    echo "$left" | head -n 20 >&2
    rm -rf "${outer:?}"/* "${outer:?}"/.[!.]* 2>/dev/null
    status=1
  fi
done
exit "$status"
