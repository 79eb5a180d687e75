#!/usr/bin/env bash
# A short fuzz run in an output directory of its own under BASE, so that two test runs side by
# side share no file: removed when the run finds nothing, kept with its findings otherwise.
#   run-fuzz-short.sh FUZZER BASE FUZZER-OPTIONS...
set -u
fuzzer="$1"; base="$2"; shift 2
mkdir -p "$base" || exit 1
out="$(mktemp -d "$base/run-XXXXXX")" || exit 1
"$fuzzer" --out "$out" "$@"
code=$?
if [ "$code" -eq 0 ]; then rm -rf "$out"; else echo "fuzz: the findings stay under $out" >&2; fi
exit "$code"
