#!/bin/sh
# Starts the editor on the demo game project.
#
# The build generates the project into BUILD/demo/template. The first run copies
# it into BUILD/demo/project, and the editor always works there: your saves,
# exports and settings stay in that folder across later builds and runs, and the
# tracked sources under demo/ are never touched. Delete BUILD/demo/project to
# start again from a fresh copy.
set -eu
build=$(cd "${1:-build}" && pwd)
template="$build/demo/template"
dir="$build/demo/project"
editor="$build/src/brindlefax"

if [ ! -f "$template/save/system.c" ]; then
    echo "No demo project in $template: build it first (make run does)." >&2
    exit 1
fi
if [ ! -f "$dir/save/system.c" ]; then
    mkdir -p "$dir"
    # -n: never overwrite a file that is already there.
    cp -R -n "$template/." "$dir/"
    echo "Demo project copied to $dir"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: the editor needs a desktop session (DISPLAY is not set)." >&2
    exit 1
fi
cd "$dir"
echo "Working folder: $dir"
exec "$editor"
