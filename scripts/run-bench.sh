#!/bin/sh
# Runs every benchmark program of a build.
set -eu
build=$1
for exe in "$build"/bench/bench_*; do
    [ -x "$exe" ] || continue
    echo "== $(basename "$exe")"
    "$exe" --benchmark_min_time=0.2
done
