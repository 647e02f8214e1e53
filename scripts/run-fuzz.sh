#!/bin/sh
# Runs every fuzz target for a few seconds on a copy of its seed corpus.
# A crash, leak, hang or sanitizer report in any target fails the run.
set -eu
build=$1
seconds=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for exe in "$build"/fuzz/fuzz_*; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe" | sed 's/^fuzz_//; s/_fuzz$//')
    mkdir -p "$work/$name" "$work/$name-artifacts"
    # a round-trip target starts from its loader's seeds
    seeds="fuzz/corpus/$name"
    [ -d "$seeds" ] || seeds="fuzz/corpus/${name%_round_trip}_file"
    [ -d "$seeds" ] && cp -r "$seeds/." "$work/$name/"
    echo "-- $name"
    if "$exe" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
            -artifact_prefix="$work/$name-artifacts/" "$work/$name" > "$work/$name.log" 2>&1; then
        grep -E '^Done [0-9]+ runs' "$work/$name.log" || tail -n 1 "$work/$name.log"
    else
        echo "FAILED: $name"
        tail -n 40 "$work/$name.log"
        failed=1
    fi
done
exit $failed
