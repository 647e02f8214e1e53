#!/bin/sh
# Times brindlefax-export as a whole process (start, reading the project, the
# export, the file written and synced, exit), as a build script would run it:
#   * the map export of a 1024 x 1024 map area, every square non-zero;
#   * the map image of a 256 x 256 area (4096 x 4096 pixels).
# The project is written by bench_export --make-project into a fresh folder
# under $TMPDIR (default /tmp); each command runs $RUNS times (default 7) and
# the fastest and the median wall times are printed with the throughput.
# The machine's load is printed first: figures taken while other builds run
# are slower and scattered, so re-run when it is high. Point TMPDIR at a RAM
# file system (TMPDIR=/dev/shm) to leave the disk's sync out of the figures.
#   sh scripts/bench-cli.sh build
set -eu
build=${1:-build}
tool="$build/src/brindlefax-export"
maker="$build/bench/bench_export"
runs=${RUNS:-7}
[ -x "$tool" ] && [ -x "$maker" ] || { echo "build brindlefax-export and bench_export first" >&2; exit 1; }
tool=$(realpath "$tool")
work=$(mktemp -d "${TMPDIR:-/tmp}/bf-bench-cli-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$maker" --make-project "$work"
echo "load average$(uptime | sed 's/.*load average//')   folder: $work"

now() { date +%s%N; }

# time_command LABEL AMOUNT UNIT DIR ARGS...: AMOUNT units per run for the rate
time_command() {
    label=$1 amount=$2 unit=$3 dir=$4
    shift 4
    times=""
    i=0
    while [ $i -lt "$runs" ]; do
        start=$(now)
        (cd "$dir" && "$tool" "$@" >/dev/null)
        end=$(now)
        times="$times $(( (end - start) / 1000 ))"
        i=$((i + 1))
    done
    echo "$times" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk -v label="$label" -v amount="$amount" -v unit="$unit" '
        { t[NR] = $1 }
        END {
            best = t[1]; median = t[int((NR + 1) / 2)]
            printf "%-34s best %8.1f ms (%7.1f %s)   median %8.1f ms (%7.1f %s)\n", label,
                best / 1000, amount / best, unit, median / 1000, amount / median, unit
        }'
}

text_bytes=$(cd "$work/big" && "$tool" map big.map >/dev/null && wc -c < big_map.c)
# amounts per microsecond: bytes/us = MB/s, pixels/us = million pixels/s
time_command "map export, 1024 x 1024 area" "$text_bytes" "MB/s" "$work/big" map big.map
time_command "map image, 256 x 256 area" 16777216 "Mpx/s" "$work/image" image out.bmp
time_command "map image, 256 x 256 area, no grid" 16777216 "Mpx/s" "$work/image" image --no-grid out.bmp
