#!/bin/sh
# Starts the editor in the demo game project's working folder.
set -eu
build=$(cd "$1" && pwd)
dir="$build/demo/project"
mkdir -p "$dir"
cd "$dir"
exec "$build/src/brindlefax"
