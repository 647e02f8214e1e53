#!/bin/sh
# Runs every fuzz target for a few seconds on a copy of its seed corpus.
set -eu
build=$1
seconds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe" | sed 's/^fuzz_//; s/_fuzz$//')
    mkdir -p "$work/$name"
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/$name/"
    echo "-- $name"
    "$exe" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 "$work/$name" 2>&1 | tail -n 3
done
