#!/bin/sh
# Times `brindlefax-export merge` of three 1024 x 1024 maps whose squares all
# differ (ours changes the cell of every square whose x + y is even, theirs
# the height of every other: a clean merge that takes something from both
# sides on every square) as a whole process, beside its baseline measured in
# the same run: a `cat` of the three files (target: at most 5 times that).
# OURS is copied back before each run, outside the timing. The project is
# the demo's, in a fresh folder under $TMPDIR (default /tmp; the result's
# sync is part of the merge, so a folder in memory such as /dev/shm leaves
# the disk out). Each command runs $RUNS times (default 9); the fastest and
# the median wall times are printed.
#   sh scripts/bench-merge.sh build-rel
set -eu
build=${1:-build}
tool="$build/src/brindlefax-export"
demo="$build/demo/template"
runs=${RUNS:-9}
[ -x "$tool" ] && [ -d "$demo" ] || { echo "build brindlefax-export and demo_project first" >&2; exit 1; }
tool=$(realpath "$tool")
work=$(mktemp -d "${TMPDIR:-/tmp}/bf-bench-merge-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/town"
dir="$work/town"
python3 - "$dir/maps" <<'PY'
import random, struct, sys
folder = sys.argv[1]
random.seed(27)
head = b"Brindlefax" + bytes(6) + b"\x01" + struct.pack("<7H", 512, 0, 0, 1024, 1024, 1024, 1024) + bytes(32)
markers = bytes(96)
base = [random.randrange(1, 1024) | (random.randrange(16) << 12) for _ in range(1024 * 1024)]
ours = [w ^ 0x0001 if ((i % 1024) + (i // 1024)) % 2 == 0 else w for i, w in enumerate(base)]
theirs = [w ^ 0x1000 if ((i % 1024) + (i // 1024)) % 2 == 1 else w for i, w in enumerate(base)]
for name, words in (("base", base), ("ours", ours), ("theirs", theirs)):
    open(f"{folder}/{name}.map", "wb").write(head + struct.pack("<1048576H", *words) + markers)
PY
cp "$dir/maps/ours.map" "$dir/maps/ours.keep"
echo "load average$(uptime | sed 's/.*load average//')   folder: $work"

now() { date +%s%N; }
# time_runs N PREPARE COMMAND: the wall times of COMMAND in microseconds, one a line
time_runs() {
    n=$1
    i=0
    while [ $i -lt "$n" ]; do
        (cd "$dir" && eval "$2")
        start=$(now)
        (cd "$dir" && eval "$3" >/dev/null 2>&1) || true
        end=$(now)
        echo $(( (end - start) / 1000 ))
        i=$((i + 1))
    done | sort -n
}
best() { head -n 1; }
median() { awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
ms() { awk -v t="$1" 'BEGIN { printf "%.1f ms", t / 1000 }'; }

cat_times=$(time_runs "$runs" true "cat maps/base.map maps/ours.map maps/theirs.map")
merge_times=$(time_runs "$runs" "cp maps/ours.keep maps/ours.map" \
    "'$tool' merge maps/base.map maps/ours.map maps/theirs.map maps/town.map")
(cd "$dir" && cp maps/ours.keep maps/ours.map && "$tool" merge maps/base.map maps/ours.map maps/theirs.map maps/town.map) \
    || { echo "the merge failed" >&2; exit 1; }
cat_best=$(echo "$cat_times" | best); cat_median=$(echo "$cat_times" | median)
merge_best=$(echo "$merge_times" | best); merge_median=$(echo "$merge_times" | median)
echo "cat of the three maps (baseline):  best $(ms "$cat_best"), median $(ms "$cat_median")"
echo "merge of the three maps:           best $(ms "$merge_best"), median $(ms "$merge_median")"
awk -v m="$merge_median" -v c="$cat_median" 'BEGIN { printf "ratio of the medians: %.2f (target: at most 5)\n", m / c }'
