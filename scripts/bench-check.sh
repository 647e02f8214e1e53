#!/bin/sh
# Times brindlefax-export check, dump and the PNG picture as whole processes,
# each beside its baseline measured in the same run:
#   * check of a 1024 x 1024 map area with 256 events of each kind, against a
#     plain `cat` of the files it reads plus the start of `--version`
#     (target: at most 20 times that);
#   * dump of the same map, as megabytes of text a second (target: 200 MB/s);
#   * the map picture of the 1024 x 1024 area as PNG against the same picture
#     as BMP (target: at most twice the BMP's time). The BMP is a gigabyte:
#     IMAGE=0 leaves the pictures out.
# The project is the demo town tiled over the whole grid (its squares, and its
# events repeated tile by tile to 256 of each kind), written into a fresh
# folder under $TMPDIR (default /tmp). Each command runs $RUNS times (default
# 5; the pictures 3) and the fastest and the median wall times are printed.
#   sh scripts/bench-check.sh build
set -eu
build=${1:-build}
tool="$build/src/brindlefax-export"
demo="$build/demo/template"
runs=${RUNS:-5}
[ -x "$tool" ] && [ -d "$demo" ] || { echo "build brindlefax-export and demo_project first" >&2; exit 1; }
tool=$(realpath "$tool")
work=$(mktemp -d "${TMPDIR:-/tmp}/bf-bench-check-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$demo" "$work/town"
python3 - "$work/town" <<'PY'
import struct, sys
root = sys.argv[1]
MAGIC = b"Brindlefax" + bytes(6)
m = open(f"{root}/maps/town.map", "rb").read()
ax, ay, aw, ah, w, h = struct.unpack_from("<6H", m, 19)
words = struct.unpack_from(f"<{w*h}H", m, 63)
def word(x, y): return words[y * w + x] if x < w and y < h else 0
rows = []
for y in range(1024):
    ty = ay + y % ah
    rows.append(struct.pack("<1024H", *(word(ax + x % aw, ty) for x in range(1024))))
big = MAGIC + b"\x01" + struct.pack("<7H", 128, 0, 0, 1024, 1024, 1024, 1024) + m[31:63] + b"".join(rows)
big += m[63 + 2 * w * h:]
open(f"{root}/maps/big.map", "wb").write(big)
e = open(f"{root}/maps/town.evt", "rb").read()
at, out = 17, [e[:17]]
across = 1024 // aw
for kind in range(4):
    n = struct.unpack_from("<H", e, at)[0]
    records = [bytearray(e[at + 2 + 902 * i: at + 2 + 902 * (i + 1)]) for i in range(n)]
    at += 2 + 902 * n
    out.append(struct.pack("<H", 256))
    for i in range(256):
        r = bytearray(records[i % n])
        t = i // n
        x, y = struct.unpack_from("<HH", r, 896)
        struct.pack_into("<HH", r, 896, x - ax + (t % across) * aw, y - ay + (t // across) * ah)
        out.append(bytes(r))
open(f"{root}/maps/big.evt", "wb").write(b"".join(out))
s = open(f"{root}/save/system.c", "rb").read()
s = s.replace(b"maps/town.map", b"maps/big.map").replace(b"maps/town.evt", b"maps/big.evt")
open(f"{root}/save/system.c", "wb").write(s)
PY
dir="$work/town"
echo "load average$(uptime | sed 's/.*load average//')   folder: $work"

now() { date +%s%N; }

# time_runs N COMMAND...: prints the wall times in microseconds, one a line
time_runs() {
    n=$1
    shift
    i=0
    while [ $i -lt "$n" ]; do
        start=$(now)
        (cd "$dir" && eval "$@" >/dev/null 2>&1) || true
        end=$(now)
        echo $(( (end - start) / 1000 ))
        i=$((i + 1))
    done | sort -n
}
best() { head -n 1; }
median() { awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }
ms() { awk -v t="$1" 'BEGIN { printf "%.1f ms", t / 1000 }'; }

# check against cat + process start
files="maps/big.map maps/big.evt cells/field.cel cells/town.cel sxy/sxy_def.c save/system.c"
(cd "$dir" && "$tool" check >/dev/null) && status=0 || status=$?
findings=$(cd "$dir" && "$tool" check | wc -l)
t_check=$(time_runs "$runs" "'$tool' check" | median)
t_cat=$(time_runs "$runs" "cat $files" | median)
t_start=$(time_runs "$runs" "'$tool' --version" | median)
echo "check, 1024 x 1024 area, 256 events a kind: median $(ms "$t_check") ($findings findings, exit $status)"
echo "  baseline cat of the files $(ms "$t_cat") + --version $(ms "$t_start")"
awk -v c="$t_check" -v b=$((t_cat + t_start)) 'BEGIN { printf "  ratio %.1f (target at most 20)\n", c / b }'

# dump throughput
text=$(cd "$dir" && "$tool" dump maps/big.map | wc -c)
t_dump=$(time_runs "$runs" "'$tool' dump maps/big.map" | best)
awk -v bytes="$text" -v t="$t_dump" 'BEGIN { printf "dump of the map: %d bytes of text, best %.1f ms, %.0f MB/s (target at least 200)\n", bytes, t / 1000, bytes / t }'

# PNG against BMP
if [ "${IMAGE:-1}" != 0 ]; then
    t_bmp=$(time_runs 3 "'$tool' image out.bmp" | median)
    bmp_size=$(wc -c < "$dir/out.bmp"); rm -f "$dir/out.bmp"
    t_png=$(time_runs 3 "'$tool' image out.png" | median)
    png_size=$(wc -c < "$dir/out.png"); rm -f "$dir/out.png"
    echo "picture of the 1024 x 1024 area: BMP $(ms "$t_bmp") ($bmp_size bytes), PNG $(ms "$t_png") ($png_size bytes)"
    awk -v p="$t_png" -v b="$t_bmp" 'BEGIN { printf "  ratio %.2f (target at most 2)\n", p / b }'
fi
