#!/bin/sh
# Measures the editor on the demo project in a real window under Xvfb (with
# openbox): the time from starting the program to its first frame shown, and
# its resident memory after 10 seconds idle, once with the default software
# presentation and once with BRINDLEFAX_RENDERER=accelerated.
#
#   sh scripts/measure-start.sh [BUILD] [RUNS]
#
# BUILD is the build tree (default build; `make run` builds what it needs),
# RUNS the number of starts timed per renderer (default 5; the median and the
# range are printed). Needs xvfb and openbox (scripts/setup-deps.sh).
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
editor="$build/src/brindlefax"
template="$build/demo/template"
[ -x "$editor" ] || { echo "no editor at $editor: build it first (make run does)" >&2; exit 1; }
[ -f "$template/save/system.c" ] || { echo "no demo project in $template: build it first" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
wm_pid=""
editor_pid=""
cleanup() {
    for pid in $editor_pid $wm_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display number, an X server and a window manager.
n=150
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
export DISPLAY=":$n"
Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
sleep 1
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
sleep 1
unset SDL_VIDEODRIVER WAYLAND_DISPLAY
# The user's remembered scale stays out of it.
export XDG_CONFIG_HOME="$work/config"

now_ns() { date +%s%N; }

# One start in a fresh copy of the demo project: sets $ms to the milliseconds
# to the first frame and leaves the editor running as $editor_pid.
start_editor() {
    rm -rf "$work/project"
    cp -R "$template" "$work/project"
    : >"$work/stderr"
    started=$(now_ns)
    BRINDLEFAX_FIRST_FRAME=1 "$editor" -C "$work/project" 2>"$work/stderr" &
    editor_pid=$!
    i=0
    while ! grep -q "first frame at" "$work/stderr"; do
        i=$((i + 1))
        [ $i -lt 500 ] || { echo "no frame after 10 s" >&2; cat "$work/stderr" >&2; exit 1; }
        sleep 0.02
    done
    shown=$(sed -n 's/.*first frame at \([0-9]*\).*/\1/p' "$work/stderr" | head -n 1)
    ms=$(((shown - started) / 1000000))
}

stop_editor() {
    kill -9 "$editor_pid" 2>/dev/null || true
    wait "$editor_pid" 2>/dev/null || true
    editor_pid=""
}

measure() {
    name=$1
    times=""
    k=0
    while [ $k -lt "$runs" ]; do
        start_editor
        times="$times $ms"
        stop_editor
        k=$((k + 1))
    done
    sorted=$(echo $times | tr ' ' '\n' | sort -n)
    median=$(echo "$sorted" | sed -n "$(((runs + 1) / 2))p")
    low=$(echo "$sorted" | head -n 1)
    high=$(echo "$sorted" | tail -n 1)
    start_editor
    sleep 10
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$editor_pid/status")
    gl=no
    grep -q -i 'libGL\|libEGL\|dri' "/proc/$editor_pid/maps" && gl=yes
    stop_editor
    printf '%-12s first frame %4s ms (median of %s, %s..%s)   resident after 10 s idle %5s kB (%s.%s MB)   OpenGL loaded: %s\n' \
        "$name" "$median" "$runs" "$low" "$high" "$rss" $((rss / 1024)) $((rss % 1024 * 10 / 1024)) "$gl"
}

measure software
BRINDLEFAX_RENDERER=accelerated measure accelerated
